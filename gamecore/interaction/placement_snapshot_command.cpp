// PlacementSnapshotCommand: the undo hands the snapshot to the session.
#include "gamecore/interaction/placement_snapshot_command.h"

#include "gamecore/core/session_controller.h"

namespace gamecore {

void PlacementSnapshotCommand::Undo() {
  if (SessionController* session = SessionController::Instance()) session->RestoreSnapshot(snapshot, false);
}

}  // namespace gamecore

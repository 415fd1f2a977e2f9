// PlacementSnapshotCommand: the undo step of a placement. It holds the level as it was before the
// placement; undoing it has the session rebuild the level from that snapshot. Doing and redoing
// change nothing, since the placement itself has already happened.
#pragma once

#include "gamecore/core/level_record.h"
#include "gamecore/foundation/undo_history.h"

namespace gamecore {

class PlacementSnapshotCommand : public UndoCommand {
 public:
  explicit PlacementSnapshotCommand(SessionSnapshot snapshot) : snapshot(std::move(snapshot)) {}

  SessionSnapshot snapshot;  // the level before the placement

  void Undo() override;
  void Redo() override {}
  void Execute() override {}
};

}  // namespace gamecore

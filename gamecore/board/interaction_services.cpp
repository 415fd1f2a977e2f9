// Stand-in for the placement controller's held tile.
#include "gamecore/board/interaction_services.h"

#include "gamecore/board/hex_tile.h"

namespace gamecore {
namespace {

engine::Ref<PlacementController>& InstanceRef() {
  static engine::Ref<PlacementController> instance;
  return instance;
}

}  // namespace

PlacementController* PlacementController::Instance() { return InstanceRef().Get(); }

void PlacementController::Awake() { InstanceRef() = this; }

void PlacementController::OnDestroy() {
  if (InstanceRef().Id() == Id()) InstanceRef().Reset();
}

}  // namespace gamecore

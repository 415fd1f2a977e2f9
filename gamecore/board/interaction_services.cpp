// Stand-in for the placement controller's held tile.
#include "gamecore/board/interaction_services.h"

#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"

namespace gamecore {
namespace {

engine::Ref<PlacementController>& InstanceRef() {
  static engine::Ref<PlacementController> instance;
  return instance;
}

}  // namespace

PlacementController* PlacementController::Instance() { return InstanceRef().Get(); }

void PlacementController::RefreshTileEdges(HexTile* tile, bool preview) {
  if (tile == nullptr) return;
  const auto edges = tile->edges;  // a refresh may not change the array, but keep the walk safe
  for (const auto& edge : edges) {
    if (TileEdge* live = edge.Get()) live->RefreshNetworks(preview);
  }
}

void PlacementController::Awake() { InstanceRef() = this; }

void PlacementController::OnDestroy() {
  if (InstanceRef().Id() == Id()) InstanceRef().Reset();
}

}  // namespace gamecore

// PlacementController: the instance and the edge refresh.
#include "gamecore/interaction/placement_controller.h"

#include "engine/core/scene_instance.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_edge.h"

namespace gamecore {

PlacementController* PlacementController::Instance() {
  return engine::SceneInstance<PlacementController>::Get();
}

void PlacementController::RefreshTileEdges(HexTile* tile, bool preview) {
  if (tile == nullptr) return;
  const auto edges = tile->edges;  // a refresh may not change the array, but keep the walk safe
  for (const auto& edge : edges) {
    if (TileEdge* live = edge.Get()) live->RefreshNetworks(preview);
  }
}

void PlacementController::TakeTile(engine::GameObject* tileObject) {
  PlacementFitIndex::CompletePending();
  heldTile = tileObject != nullptr ? tileObject->GetComponent<HexTile>() : nullptr;
}

void PlacementController::Awake() { engine::SceneInstance<PlacementController>::Claim(this); }

void PlacementController::OnDestroy() { engine::SceneInstance<PlacementController>::Release(this); }

}  // namespace gamecore

// PlacementController: the instance, the edge refresh and the relink of restored tiles.
#include "gamecore/interaction/placement_controller.h"

#include <unordered_set>

#include "engine/coro/waits.h"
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

engine::Coroutine PlacementController::RelinkTilesRoutine(std::vector<engine::Ref<HexTile>> tiles) {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> done;  // edges already part of a refreshed network
  for (const auto& ref : tiles) {
    HexTile* tile = ref.Get();
    if (tile == nullptr) continue;
    const auto edges = tile->edges;
    for (const auto& edgeRef : edges) {
      TileEdge* edge = edgeRef.Get();
      if (edge == nullptr || done.contains(edge->Id())) continue;
      edge->RefreshNetworks(false);
      done.insert(edge->Id());
      for (const auto* members : {&edge->kind4Members, &edge->kind5Members, &edge->kind1Members}) {
        for (const auto& member : *members) done.insert(member.Id());
      }
    }
  }
}

void PlacementController::TakeTile(engine::GameObject* tileObject) {
  PlacementFitIndex::CompletePending();
  heldTile = tileObject != nullptr ? tileObject->GetComponent<HexTile>() : nullptr;
}

void PlacementController::Awake() { engine::SceneInstance<PlacementController>::Claim(this); }

void PlacementController::OnDestroy() { engine::SceneInstance<PlacementController>::Release(this); }

}  // namespace gamecore

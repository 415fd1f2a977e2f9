// BoardObjectB: connector-only placement, joint markers and the shared tile conversion with its
// fade and relink routines.
#include "gamecore/board/board_object_b.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/coro/coroutine.h"
#include "engine/coro/waits.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "gamecore/board/edge_kind.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_conversion_parts.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Converts a tile's sides and visuals. ConvertTile does the immediate part: it rewrites edge
// kinds, gathers the renderers of the affected dressings and copies their materials. It then hands
// the copies to FadeRoutine, which animates them and switches old visuals off, and the tile with
// its neighbours to RelinkRoutine, which refreshes their edges later. Both routines outlive the
// call, so they hold references that can go empty and resolve them again after waiting. The
// keepJoined flag selects a milder conversion that leaves the base renderers on.
struct FadeCopy {
  engine::Ref<engine::Renderer> renderer;
  engine::Ref<engine::Material> copy;
};

bool HasConnectorSide(const HexTile& tile) { return tile.CountEdgesOfKind(ToInt(EdgeKind::Connector)) > 0; }

// Duplicates are not filtered here; ConvertTile removes them once all sources are gathered.
void AddRenderersOf(const VisualVariant& entry, std::vector<engine::Renderer*>& renderers) {
  for (const auto& object : entry.objects) {
    if (const engine::GameObject* live = object.Get()) {
      for (engine::Renderer* r : live->GetComponentsInChildren<engine::Renderer>(true)) renderers.push_back(r);
    }
  }
}

void AddRenderersOf(const SideVariantTable& table, std::vector<engine::Renderer*>& renderers) {
  for (const auto& row : table) {
    for (const VisualVariant& entry : row) AddRenderersOf(entry, renderers);
  }
}

template <class F>
void ForEachObjectOf(const SideVariantTable& table, F&& f) {
  for (const auto& row : table) {
    for (const VisualVariant& entry : row) {
      for (const auto& object : entry.objects) f(object);
    }
  }
}

template <class F>
void ForEachObjectOf(const std::vector<VisualVariant>& entries, F&& f) {
  for (const VisualVariant& entry : entries) {
    for (const auto& object : entry.objects) f(object);
  }
}

// The objects of the six kind-4 and kind-5 dressings are switched off once the fade ends.
void DeactivateNetworkDressings(const HexTile& tile) {
  const auto off = [](const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* live = object.Get()) live->SetActive(false);
  };
  ForEachObjectOf(tile.kind4TileVariants, off);
  ForEachObjectOf(tile.kind5TileVariants, off);
  ForEachObjectOf(tile.kind4SideBase, off);
  ForEachObjectOf(tile.kind4SideVariants, off);
  ForEachObjectOf(tile.kind5SideVariants, off);
  ForEachObjectOf(tile.kind5SideBase, off);
}

void SetAll(const std::vector<FadeCopy>& copies, float value) {
  for (const FadeCopy& c : copies) {
    if (engine::Material* copy = c.copy.Get()) copy->SetFloat(board_object_texts::kConversionProperty, value);
  }
}

engine::Coroutine FadeRoutine(engine::Ref<HexTile> tile, std::vector<FadeCopy> copies, bool keepJoined) {
  if (const HexTile* live = tile.Get()) {
    const AssetReferenceHub* hub = AssetReferenceHub::Instance();
    if (SfxPool* pool = SfxPool::Instance(); pool != nullptr && hub != nullptr) {
      pool->PlayAt(live->GetTransform().Position(), hub->tileConversion);
    }
  }
  float timer = BoardObjectB::kFadeSeconds;
  while (true) {
    co_await engine::NextFrame();
    // Unscaled time keeps the fade independent of the game's time scale.
    timer -= engine::Time::UnscaledDeltaTime();
    if (timer <= 0.0f) break;
    // The value rises as the timer falls: 0.75 seconds left gives 0.25, and 0.25 seconds left
    // gives 0.75.
    SetAll(copies, 1.0f - timer);
  }
  // The loop leaves without writing once the timer reaches zero, so the exact end value is set
  // here.
  SetAll(copies, 1.0f);
  for (const FadeCopy& c : copies) {
    // Copies are given back before the tile is checked, so they are released even when the tile
    // was destroyed during the fade.
    if (engine::Renderer* renderer = c.renderer.Get()) renderer->DestroyCopy(c.copy.Get());
  }
  HexTile* live = tile.Get();
  if (live == nullptr) co_return;
  // Done only now because the dressings have to stay visible while their copies fade.
  DeactivateNetworkDressings(*live);
  if (keepJoined) co_return;
  if (const TileConversionParts* parts = live->GetComponent<TileConversionParts>()) {
    for (const auto& renderer : parts->baseRenderers) {
      if (engine::Renderer* r = renderer.Get()) r->SetEnabled(false);
    }
    // The building is switched off only for kind 0, the same condition under which ConvertTile
    // added its renderers to the fade.
    if (live->kind == 0) {
      if (engine::GameObject* building = parts->buildingVisual.Get()) building->SetActive(false);
    }
  }
}

engine::Coroutine RelinkRoutine(std::vector<engine::Ref<HexTile>> tiles) {
  co_await engine::WaitForSeconds(BoardObjectB::kRelinkDelay);
  for (const auto& tile : tiles) {
    // A tile destroyed during the delay resolves to null and is skipped.
    if (HexTile* live = tile.Get()) PlacementController::RefreshTileEdges(live, false);
  }
}

}  // namespace

bool BoardObjectB::BlocksPlacement(HexTile* tile) {
  if (tile == nullptr || !engine::IsAlive(tile)) return false;
  return !HasConnectorSide(*tile);
}

void BoardObjectB::OnTilePlaced(HexTile* tile) {
  BoardObject::OnTilePlaced(tile);
  // No removal follows here, even for a tile without a connector side; the tile is only converted.
  ConvertTile(tile, false);
}

void BoardObjectB::Start() {
  BoardObject::Start();
  RefreshNeighbourMarkers();
}

void BoardObjectB::OnDestroy() {
  BoardObject::OnDestroy();
  RefreshNearbyObjects();
}

void BoardObjectB::ConvertTile(HexTile* tile, bool keepJoined) {
  if (tile == nullptr || !engine::IsAlive(tile)) return;
  // A tile still held is left alone unless the controller is committing it at this moment, so
  // merely holding it over a cell changes nothing.
  if (HexTile::IsHeld(engine::Ref<HexTile>(tile))) {
    const PlacementController* controller = PlacementController::Instance();
    if (controller == nullptr || !controller->IsCommitting()) return;
  }

  // Called before the first edge kind changes, so work finished here sees the sides as they were.
  PlacementFitIndex::CompletePending();
  std::vector<engine::Ref<HexTile>> relinked;
  for (const HexCell cell : HexTile::RotatedNeighbourCells(tile->Cell(), tile->GetTransform().Rotation())) {
    engine::Ref<HexTile> facing = HexGridRegistry::TileAt(cell);
    // Empty neighbour cells give dead references and are dropped; the live ones need their edges
    // refreshed because the sides they face are about to change.
    if (facing.IsAlive()) relinked.push_back(facing);
  }

  for (const auto& edgeRef : tile->edges) {
    TileEdge* edge = edgeRef.Get();
    if (edge == nullptr) continue;
    const EdgeKind kind = edge->Kind();
    // These two kinds survive every conversion, which is what lets BoardObjectA look for a
    // connector side afterwards.
    if (kind == EdgeKind::Connector || kind == EdgeKind::Universal) continue;
    // Sides Connector, Both, K7 become Connector, K7, K7 in the full conversion, and Connector,
    // Both, K8 with keepJoined.
    if (!keepJoined) {
      edge->kind = ToInt(EdgeKind::K7);
    } else if (kind != EdgeKind::Both) {
      edge->kind = ToInt(EdgeKind::K8);
    }
  }

  std::vector<engine::Renderer*> renderers;
  for (const auto* entries : {&tile->kind4TileVariants, &tile->kind5TileVariants}) {
    for (const VisualVariant& entry : *entries) AddRenderersOf(entry, renderers);
  }
  for (const auto* table : {&tile->kind4SideBase, &tile->kind4SideVariants, &tile->kind5SideVariants, &tile->kind5SideBase}) {
    AddRenderersOf(*table, renderers);
  }
  const TileConversionParts* parts = tile->GetComponent<TileConversionParts>();
  // The kind-6 dressings and base renderers fade only in the full conversion, matching
  // FadeRoutine, which switches the base renderers off on that path alone.
  if (!keepJoined) {
    AddRenderersOf(tile->kind6SideVariantsFor4, renderers);
    AddRenderersOf(tile->kind6SideVariantsFor5, renderers);
    if (parts != nullptr) {
      for (const auto& renderer : parts->baseRenderers) {
        if (engine::Renderer* r = renderer.Get()) renderers.push_back(r);
      }
    }
  }
  if (tile->kind == 0 && parts != nullptr) {
    if (const engine::GameObject* building = parts->buildingVisual.Get()) {
      for (engine::Renderer* r : building->GetComponentsInChildren<engine::Renderer>(true)) renderers.push_back(r);
    }
  }
  // A renderer reached through two dressings is copied once.
  std::vector<engine::Renderer*> unique;
  for (engine::Renderer* renderer : renderers) {
    // The linear search keeps the order in which renderers were first found.
    if (std::find(unique.begin(), unique.end(), renderer) == unique.end()) unique.push_back(renderer);
  }
  std::vector<FadeCopy> copies;
  for (engine::Renderer* renderer : unique) {
    // One renderer can yield several copies; each is stored with its owner, because FadeRoutine
    // returns it through that renderer.
    for (auto& copy : renderer->CopyMaterials()) copies.push_back({engine::Ref<engine::Renderer>(renderer), copy});
  }

  // The tile joins its own list, so its edges are refreshed even when it has no neighbours.
  relinked.emplace_back(tile);
  // Started even with no copies, since the routine also plays the sound and switches the dressings
  // off at the end.
  CoroutineRunner::Run(FadeRoutine(engine::Ref<HexTile>(tile), std::move(copies), keepJoined));
  CoroutineRunner::Run(RelinkRoutine(std::move(relinked)));
}

}  // namespace gamecore

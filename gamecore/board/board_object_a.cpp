// BoardObjectA: connector-only placement, conversion with delayed removal, spreading and joint
// markers.
#include "gamecore/board/board_object_a.h"

#include "engine/coro/coroutine.h"
#include "engine/coro/waits.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "gamecore/board/board_object_b.h"
#include "gamecore/board/edge_kind.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/foundation/coroutine_runner.h"

namespace gamecore {
namespace {

// Converts tiles that meet the hazard and removes those without a connector side. A tile gets
// there in two ways: it is placed on the object's cell, or TrySpread adds a group member on a cell
// that holds it. Both paths convert first through BoardObjectB, then start the same delayed
// removal if no connector side is found.
bool HasConnectorSide(const HexTile& tile) { return tile.CountEdgesOfKind(ToInt(EdgeKind::Connector)) > 0; }

// The cell is passed by value because the tile may be gone after the wait; the fit index is
// refreshed around it either way.
engine::Coroutine RemovalRoutine(engine::Ref<HexTile> tile, HexCell cell) {
  co_await engine::WaitForSecondsRealtime(BoardObjectA::kRemovalDelay);
  if (HexTile* live = tile.Get()) engine::Runtime::Current().Destroy(&live->GetGameObject());
  PlacementFitIndex::RefreshAround(cell);
}

}  // namespace

bool BoardObjectA::BlocksPlacement(HexTile* tile) {
  // With no live tile there are no sides to judge, so the object refuses nothing.
  if (tile == nullptr || !engine::IsAlive(tile)) return false;
  return !HasConnectorSide(*tile);
}

void BoardObjectA::StartRemoval(HexTile* tile) {
  CoroutineRunner::Run(RemovalRoutine(engine::Ref<HexTile>(tile), tile->Cell()));
}

void BoardObjectA::OnTilePlaced(HexTile* tile) {
  BoardObject::OnTilePlaced(tile);
  BoardObjectB::ConvertTile(tile, false);
  // Conversion leaves connector sides as they are, so checking after it gives the same answer as
  // before.
  if (tile != nullptr && engine::IsAlive(tile) && !HasConnectorSide(*tile)) StartRemoval(tile);
}

bool BoardObjectA::TrySpread(HexCell& cell) {
  cell = {0, 0};
  MapManager* map = MapManager::Instance();
  // When the map or group is absent the caller gets false with the cell at {0, 0}; the search runs
  // only once both are known to exist.
  if (map == nullptr || !group || !map->FindFreeCellNear(*group, kSpreadFilter, cell)) return false;
  map->PlaceGroupMember(*group, cell);
  if (const AssetRegistry* registry = AssetRegistry::Instance()) {
    if (engine::GameObject* effect = PrefabPool::Spawn(registry->spreadEffectPrefab)) {
      effect->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
      effect->SetActive(true);
    }
  }
  // The filter lets the spread land on an occupied cell, so a tile found there is treated much
  // like one just placed; an empty cell gives null.
  HexTile* tile = HexGridRegistry::TileAt(cell).Get();
  BoardObjectB::ConvertTile(tile, false);
  if (tile != nullptr) {
    if (tile->kind == 0) {
      LevelStore* levels = LevelStore::Instance();
      // Only a tile of kind 0 counts, and only while a level is current.
      if (LevelRecord* record = levels != nullptr ? levels->GetCurrent() : nullptr) ++record->objectMoves;
    }
    if (!HasConnectorSide(*tile)) StartRemoval(tile);
  }
  return true;
}

void BoardObjectA::Start() {
  BoardObject::Start();
  RefreshNeighbourMarkers();
}

void BoardObjectA::OnDestroy() {
  BoardObject::OnDestroy();
  RefreshNearbyObjects();
}

}  // namespace gamecore

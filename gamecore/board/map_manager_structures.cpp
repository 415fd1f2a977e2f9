// MapManager: tile structures (kind-7 and power-tile clusters), building complexes, the cell
// tests of structures and the free-ring search.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/presentation/highlight_group_toggle.h"

namespace gamecore {
namespace {

// Complex pieces take no side mode; the value is passed through unused.
constexpr int kComplexEdgeMode = 2;

// Compares object ids instead of pointers, so a list entry whose tile is gone is never
// dereferenced.
bool InList(const MapManager::TileList& tiles, const HexTile* tile) {
  return std::any_of(tiles.begin(), tiles.end(), [&](const engine::Ref<HexTile>& t) { return t.Id() == tile->Id(); });
}

// An empty cell and a live object of kind 0 both give false, so callers that need an object to be
// present must test for that separately.
bool HasLiveNonPlainObject(HexCell cell) {
  const BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  return object != nullptr && object->kind != 0;
}

// A tile and its whole game object leave the board (the tile component alone would leave edges
// and model behind).
void RemoveTile(HexTile* tile) {
  // The registry entry goes first, so a later TileAt no longer finds a tile that is being
  // destroyed.
  HexGridRegistry::UnregisterTile(tile);
  engine::Runtime::Current().Destroy(&tile->GetGameObject());
}

}  // namespace

// Turns by whole multiples of 60 degrees, which keeps the six sides facing the six neighbours; 2
// steps give 120 degrees.
engine::Quaternion MapManager::RandomRotation() {
  const int steps = XorShiftRandom::Range(6);
  return engine::Quaternion::Euler(0.0f, static_cast<float>(steps * 60), 0.0f);
}

// A registered group gets its name and registry entry before its member is placed; with false, the
// group is only placed on the cell.
void MapManager::PlaceGround(HexCell cell, bool registered) {
  auto ground = std::make_shared<BoardObjectGroup>();
  ground->prefab = groundEntry.prefab;
  if (registered) {
    ground->RefreshName();
    BoardObjectGroup::Register(ground);
  }
  PlaceGroupMember(*ground, cell);
}

// Kind 6 ignores prefab, count and filter and builds a fixed complex. For other kinds, count is an
// upper limit: the cluster grows from its own tiles and stops early once no allowed cell borders
// it.
void MapManager::PlaceTileStructure(engine::PrefabRef prefab, int count, HexCell cell, int tileKind, int filter) {
  if (tileKind == 6) {
    PlaceCompoundStructure(cell);
    return;
  }
  TileList tiles;
  // Drawn once so that all pieces of a cluster share it; PlaceStructurePiece reads it only for
  // kind 7.
  const int edgeMode = XorShiftRandom::RangeBetween(0, 100) < 50 ? 4 : 5;
  PlaceStructurePiece(prefab, tileKind, tiles, cell, edgeMode, RandomRotation());
  for (int placed = 1; placed < count; ++placed) {
    HexCell next;
    // An empty list also ends here, so if the first piece could not be created, no further one is
    // tried.
    if (!FindFreeCellNearTiles(tiles, filter, next)) break;
    PlaceStructurePiece(prefab, tileKind, tiles, next, edgeMode, RandomRotation());
  }
}

// Returns null and leaves the list alone when the prefab yields no HexTile. By then the ground is
// laid and, for kind 6, the displaced tile is already gone.
HexTile* MapManager::PlaceStructurePiece(engine::PrefabRef prefab, int tileKind, TileList& tiles, HexCell cell,
                                         int edgeMode, const engine::Quaternion& rotation) {
  // Taken before any ground is laid, because the notification at the end goes to the object that
  // stood here first, not to the new ground.
  const engine::Ref<BoardObject> old = HexGridRegistry::ObjectAt(cell);
  if (!HexGridRegistry::ObjectAt(cell).IsAlive()) PlaceGround(cell, true);
  if (tileKind == 6) {
    // A building piece always stands on ground.
    const BoardObject* before = old.Get();
    if (before == nullptr || before->kind != 0) PlaceGround(cell, true);
    if (HexTile* displaced = HexGridRegistry::TileAt(cell).Get()) RemoveTile(displaced);
  }

  engine::GameObject* tileObject = engine::Instantiate(prefab, HexGridRegistry::CellToWorld(cell), rotation);
  HexTile* tile = tileObject != nullptr ? tileObject->GetComponent<HexTile>() : nullptr;
  if (tile == nullptr) {
    if (tileObject != nullptr) engine::Runtime::Current().Destroy(tileObject);
    return nullptr;
  }
  // The cell must reach the transform as well: FindFreeCellNearTiles works a tile's cell back out
  // of its world position.
  tile->SetCell(cell);
  tile->SyncTransformToCell();
  if (HexGridRegistry::MarkerAt(cell).IsAlive()) {
    if (auto* toggle = tileObject->GetComponent<HighlightGroupToggle>()) toggle->Hide();
  }

  TileFactory* factory = TileFactory::Instance();
  auto startSpawn = [&] {
    factory->StartCoroutine(TileFactory::SpawnRoutine(engine::Ref<TileFactory>(factory), engine::Ref<HexTile>(tile)));
  };
  // Only these kinds get factory set-up, and only here is the tile's kind written; otherwise the
  // tile keeps the kind its prefab came with.
  if (factory != nullptr && (tileKind == 4 || tileKind == 6 || tileKind == 7)) {
    TileFactory::EdgeArray edges;
    for (TileEdge* edge : tileObject->GetComponentsInChildren<TileEdge>(true)) edges.emplace_back(edge);
    if (tileKind == 4) {
      factory->SetupKind4(tileObject, edges);
    } else if (tileKind == 7) {
      factory->RandomizeKind7Edges(tileObject, edges, edgeMode);
    }
    tile->kind = tileKind;
    factory->SetupTileVisuals(*tile);
    startSpawn();
    if (tileKind == 6) {
      // With six listed pieces to a complex, the integer division raises the level once per
      // complex: list sizes 1 to 6 give 0, 7 to 12 give 1.
      if (auto* building = tileObject->GetComponent<BoostBuilding>()) {
        // The new piece is already in the list, so the first complex's pieces get level 0.
        building->level = (static_cast<std::int32_t>(BoostBuilding::AllBuildings().size()) - 1) / 6;
        if (tileObject->GetComponent<TileFeature>() != nullptr) building->UpdateBonusPercent();
      }
    }
  }

  if (BoardObject* before = old.Get()) before->OnTilePlaced(tile);
  tiles.emplace_back(tile);
  return tile;
}

// On failure the cell is left at (0, 0), which is also a valid coordinate, so callers must go by
// the return value.
bool MapManager::FindFreeCellNearTiles(const TileList& tiles, int filter, HexCell& cell) const {
  cell = {0, 0};
  std::vector<HexCell> candidates;
  for (const auto& ref : tiles) {
    const HexTile* tile = ref.Get();
    if (tile == nullptr) continue;
    const HexCell at = HexGridRegistry::WorldToCellPacked(tile->GetTransform().Position());
    const int x = at.x, y = at.y;
    // Rows are offset, so the two diagonal neighbours depend on the row's parity: (2, 3) has (3,
    // 4) and (3, 2), while (2, 2) has (1, 3) and (1, 1).
    const bool odd = HexCell::IsOddRow(y);
    const HexCell order[6] = {{x + 1, y},
                              {x - 1, y},
                              {x, y + 1},
                              {x, y - 1},
                              odd ? HexCell{x + 1, y + 1} : HexCell{x - 1, y + 1},
                              odd ? HexCell{x + 1, y - 1} : HexCell{x - 1, y - 1}};
    for (const HexCell neighbour : order) AddStructureCellIfAllowed(neighbour, filter, tiles, candidates);
  }
  if (candidates.empty()) return false;
  CollectionExtensions::Shuffle(candidates);
  cell = candidates.front();
  return true;
}

// Each filter flag waives one test, so a filter of 0 demands them all.
void MapManager::AddStructureCellIfAllowed(HexCell cell, int filter, const TileList& tiles,
                                           std::vector<HexCell>& cells) const {
  if (!IsInside(cell) && (filter & kAllowOutside) == 0) return;
  if ((filter & kAllowTiles) == 0 && !HexGridRegistry::IsCellFree(cell)) return;
  if ((filter & kAllowObjects) == 0 && HasLiveNonPlainObject(cell)) return;
  if ((filter & kAllowNextToTiles) == 0) {
    for (const HexCell neighbour : cell.Neighbours()) {
      if (!IsStructureNeighbourFree(neighbour, tiles, true)) return;
    }
  }
  // Keeps a cell that borders several tiles of the cluster from being listed, and so drawn, more
  // often than others.
  if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

// Tiles in the given list do not count as obstacles; without that exception a growing cluster
// would block its own next cell.
bool MapManager::IsStructureNeighbourFree(HexCell cell, const TileList& tiles, bool strict) const {
  if (strict && HasLiveNonPlainObject(cell)) return false;
  const HexTile* tile = HexGridRegistry::TileAt(cell).Get();
  return tile == nullptr || InList(tiles, tile);
}

bool MapManager::AreNeighboursOpen(HexCell cell, int filter) const {
  const TileList none;
  for (const HexCell neighbour : cell.Neighbours()) {
    // A fresh list per neighbour, so that being empty tells about this neighbour alone.
    std::vector<HexCell> accepted;
    AddStructureCellIfAllowed(neighbour, filter, none, accepted);
    if (accepted.empty()) return false;
  }
  return true;
}

void MapManager::PlaceCompoundStructure(HexCell cell) {
  // One rotation turns both the pieces and the neighbour cells they stand on, so the complex keeps
  // its shape in each of its orientations.
  const engine::Quaternion rotation = RandomRotation();
  TileList centre;
  PlaceStructurePiece(complexPieces[0], 6, centre, cell, kComplexEdgeMode, rotation);
  const std::vector<HexCell> n = HexTile::RotatedNeighbourCells(cell, rotation);
  // Piece index and the turned neighbour it stands on; n[0] stays open, so the complex is a
  // centre with an arc of five pieces.
  constexpr std::pair<std::size_t, std::size_t> kArc[5] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}};
  for (const auto& [piece, side] : kArc) {
    TileList own;
    PlaceStructurePiece(complexPieces[piece], 6, own, n[side], kComplexEdgeMode, rotation);
  }
  HexGridRegistry::ClearCell(cell, false);
  for (const HexCell near : HexTile::CellsWithinOf(cell, 2, false)) HexGridRegistry::ClearCell(near, false);
  // These two cells are the ends of the arc, on either side of the open n[0].
  SweepAroundComplexEnd(n[5]);
  SweepAroundComplexEnd(n[1]);
}

void MapManager::SweepAroundComplexEnd(HexCell cell) {
  for (const HexCell around : HexTile::CellsWithinOf(cell, 1, true)) {
    if (HexTile* tile = HexGridRegistry::TileAt(around).Get()) {
      // Spares the complex's own pieces, and skips the object test for their cells too.
      if (tile->kind == 6) continue;
      RemoveTile(tile);
    }
    if (HasLiveNonPlainObject(around)) PlaceGround(around, false);
  }
}

// Appends to the list without clearing it; a distance of 0 or less adds nothing.
void MapManager::CollectFreeRingCells(HexCell centre, int distance, std::vector<HexCell>& cells) const {
  if (distance <= 0) return;
  const TileList none;
  auto coveredOrEmpty = [](HexCell c) {
    return HexGridRegistry::MarkerAt(c).IsAlive() || !HexGridRegistry::ObjectAt(c).IsAlive();
  };
  for (const HexCell f : HexTile::CellsWithinOf(centre, distance, true)) {
    if (!coveredOrEmpty(f)) continue;
    if (HexGridRegistry::TileAt(f).IsAlive() || HasLiveNonPlainObject(f)) continue;
    std::vector<HexCell> accepted;
    // With these three tests waived, only the neighbour test is left: no tile or non-plain object
    // may be adjacent.
    AddStructureCellIfAllowed(f, kAllowTiles | kAllowObjects | kAllowOutside, none, accepted);
    if (accepted.empty()) continue;
    const auto neighbours = f.Neighbours();
    if (!std::all_of(neighbours.begin(), neighbours.end(), coveredOrEmpty)) continue;
    bool clear = true;
    // The arc reaches one cell out from its centre, so two clear cells around the centre leave at
    // least one free cell between the complex and existing tiles.
    for (const HexCell near : HexTile::CellsWithinOf(f, 2, false)) {
      if (HasLiveNonPlainObject(near) || HexGridRegistry::TileAt(near).IsAlive()) {
        clear = false;
        break;
      }
    }
    if (clear) cells.push_back(f);
  }
}

// Widens the search by one cell at a time, and the loop ends only when a cell qualifies: a start
// of 3 that finds nothing goes on to 4, then 5.
void MapManager::PlaceComplexNear(const HexTile& tile) {
  if (!expandingMap) return;
  const HexCell centre = tile.Cell();
  int distance = complexRingStart;
  std::vector<HexCell> cells;
  CollectFreeRingCells(centre, distance, cells);
  while (cells.empty()) CollectFreeRingCells(centre, ++distance, cells);
  // The index relies on RangeBetween excluding its upper bound: with 3 cells it must stay within 0
  // to 2.
  PlaceCompoundStructure(cells[static_cast<std::size_t>(XorShiftRandom::RangeBetween(0, static_cast<int>(cells.size())))]);
}

}  // namespace gamecore

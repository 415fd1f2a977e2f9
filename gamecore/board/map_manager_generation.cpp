// MapManager: generating the board at level start from the layout's placement lists, and growing an
// expanding map around placed tiles, one cell per frame.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/coro/waits.h"
#include "engine/math/quaternion.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/xor_shift_random.h"

namespace gamecore {
namespace {

// Fills the level's starting square from the placement lists and later grows an expanding map cell
// by cell. The start runs in a set order: object groups, fillers on the cells still empty, power
// tiles, kind-7 structures, the bounding box, then complexes. Power tiles and kind-7 structures
// need cells that hold a kind-0 object, so they depend on the filler pass. Growth collects the
// cells around placed tiles and gives each uncovered one an object or filler and possibly a tile
// structure. Both paths take their random numbers from the shared generator, so changing the order
// or number of draws changes the resulting board.
std::string SpecName(const char* list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

void WarnSkipped(const std::string& name, const std::string& why, const engine::Object* context) {
  engine::Debug::LogWarning("Board generation skipped " + name + ": " + why, context);
}

// Gives 0 when there is no store or current level, so only entries with a minRound of 0 or less
// then take part in the draws.
std::int32_t CurrentRounds() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  return record != nullptr ? record->rounds : 0;
}

// Weighted draw over the entries that take part: tickets in table order, each entry's weight
// together; a draw beyond the tickets picks nothing (-1).
template <class Entry, class TakesPart>
int DrawTicket(const std::vector<Entry>& entries, std::int32_t total, TakesPart takesPart) {
  // With weights 300 and 200 and a total of 1000, draws 0 to 299 give index 0, 300 to 499 give
  // index 1, and 500 to 999 give -1. An entry that does not take part uses no tickets: later
  // entries move down and the share of -1 grows.
  const std::int32_t draw = XorShiftRandom::RangeBetween(0, total);
  std::int64_t first = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!takesPart(entries[i])) continue;
    // A negative weight counts as zero; it would otherwise pull the following ranges back over
    // earlier ones.
    const std::int64_t tickets = std::max<std::int32_t>(entries[i].weight, 0);
    if (draw < first + tickets) return static_cast<int>(i);
    first += tickets;
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Generation at level start

std::optional<HexCell> MapManager::RandomCell(const PlacementSpec& placement, int& drawsLeft) const {
  // Draws from the square -m to m on both axes and rejects its inner square. With distances 3 and
  // 5, (2, -3) is accepted because one axis reaches 3, while (2, 2) is drawn again. Rejected draws
  // also use up drawsLeft, which ends the loop even when minDistance exceeds maxDistance.
  const std::int32_t m = placement.maxDistance;
  while (drawsLeft > 0) {
    --drawsLeft;
    const std::int32_t x = XorShiftRandom::RangeBetween(-m, m + 1);
    const std::int32_t y = XorShiftRandom::RangeBetween(-m, m + 1);
    if (placement.minDistance <= 0 || std::abs(x) >= placement.minDistance || std::abs(y) >= placement.minDistance) {
      return HexCell{x, y};
    }
  }
  return std::nullopt;
}

// A cell with no object at all is not open; it must hold a kind-0 object. This keeps generated
// structures from starting on cells that have not been filled.
bool MapManager::IsOpenGround(HexCell cell) const {
  if (HexGridRegistry::TileAt(cell).IsAlive()) return false;
  const BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  return object != nullptr && object->kind == 0;
}

bool MapManager::IsOpenArea(HexCell cell) const {
  if (!IsOpenGround(cell)) return false;
  const auto neighbours = cell.Neighbours();
  return std::all_of(neighbours.begin(), neighbours.end(), [this](HexCell n) { return IsOpenGround(n); });
}

engine::PrefabRef MapManager::TilePrefabForSpec(const PlacementSpec&, int tileKind) const {
  // Kind 7 depends on table order: the first tile entry supplies the prefab, and its own tileKind
  // is not read.
  if (tileKind == 7 && !tileEntries.empty()) return tileEntries.front().prefab;
  return {};
}

engine::PrefabRef MapManager::TilePrefabForSpec(const PowerTileSpec& placement, int tileKind) const {
  if (tileKind == 8) return PowerPrefabForKind(placement.powerKind);
  // The cast selects the base overload; without it this call would resolve to this same method and
  // recurse without end.
  return TilePrefabForSpec(static_cast<const PlacementSpec&>(placement), tileKind);
}

void MapManager::PlaceSpec(const PlacementSpec& placement, int tileKind) { PlaceSpecNamed(placement, tileKind, 0, "a placement"); }

void MapManager::PlaceSpec(const PowerTileSpec& placement, int tileKind) {
  PlaceSpecNamed(placement, tileKind, placement.powerKind, "a power placement");
}

// The power kind is a separate argument because the placement arrives as its base type, which does
// not carry it.
void MapManager::PlaceSpecNamed(const PlacementSpec& placement, int tileKind, std::int32_t powerKind,
                                const std::string& name) {
  // A complex uses only maxDistance from its placement; minDistance and count are not read. If the
  // ring at distance 4 has no free cell, distances 5, 6 and so on are tried, so this branch never
  // gives up with a warning.
  if (tileKind == 6) {
    // Cells beyond the generated board hold neither tiles nor objects, so the search ends.
    int distance = std::max(placement.maxDistance, 0);
    std::vector<HexCell> cells;
    CollectFreeRingCells({0, 0}, distance, cells);
    while (cells.empty()) CollectFreeRingCells({0, 0}, ++distance, cells);
    PlaceCompoundStructure(cells[static_cast<std::size_t>(XorShiftRandom::RangeBetween(0, static_cast<int>(cells.size())))]);
    return;
  }
  const engine::PrefabRef prefab = tileKind == 8 ? PowerPrefabForKind(powerKind)
                                                 : TilePrefabForSpec(placement, tileKind);
  if (!prefab.IsValid()) {
    WarnSkipped(name, tileKind == 8 ? "no tile entry has a power of kind " + std::to_string(powerKind)
                                    : "no tile entry for its structures",
                this);
    return;
  }
  // One budget covers both the redraws inside RandomCell and the cells turned down by IsOpenArea,
  // so a crowded board cannot keep this loop running forever.
  int drawsLeft = kMaxCellDraws;
  std::optional<HexCell> cell;
  do {
    cell = RandomCell(placement, drawsLeft);
    if (!cell) {
      WarnSkipped(name, "no open cell in " + std::to_string(kMaxCellDraws) + " draws", this);
      return;
    }
  } while (!IsOpenArea(*cell));
  PlaceTileStructure(prefab, placement.count, *cell, tileKind, 0);
}

void MapManager::PlaceObjectGroupSpec(const ObjectGroupSpec& placement) {
  int drawsLeft = kMaxCellDraws;
  PlaceObjectGroupSpecNamed(placement, "an object group placement", drawsLeft);
}

// Draws until it finds a cell without a tile whose object is missing or of kind 0. An empty cell
// is accepted here, unlike in IsOpenGround, because object groups are generated before the fillers
// exist.
bool MapManager::PlaceObjectGroupSpecNamed(const ObjectGroupSpec& placement, const std::string& name, int& drawsLeft) {
  const engine::PrefabRef prefab = ObjectPrefabFor(*this, placement);
  if (!prefab.IsValid()) {
    WarnSkipped(name, "no object entry of kind " + std::to_string(placement.objectKind), this);
    return false;
  }
  std::optional<HexCell> cell;
  for (;;) {
    cell = RandomCell(placement, drawsLeft);
    if (!cell) {
      WarnSkipped(name, "no free cell in " + std::to_string(kMaxCellDraws) + " draws", this);
      return false;
    }
    if (HexGridRegistry::TileAt(*cell).IsAlive()) continue;
    const BoardObject* object = HexGridRegistry::ObjectAt(*cell).Get();
    if (object == nullptr || object->kind == 0) break;
  }
  CreateGroup(prefab, placement.count, *cell, kRefuseObjects);
  return true;
}

// The lists are taken by value so the coroutine owns them across its waits; a reference could
// outlive the caller's data.
engine::Coroutine MapManager::GenerateMapRoutine(GenerationLists lists) {
  co_await engine::NextFrame();

  for (std::size_t i = 0; i < lists.objectGroupSpecs.size(); ++i) {
    const ObjectGroupSpec& placement = lists.objectGroupSpecs[i];
    const std::string name = SpecName("objectGroupSpecs", i);
    int drawsLeft = kMaxCellDraws;  // shared by the placement's attempts
    for (const std::int32_t chance : placement.chances) {
      // Chances form a chain in which the first miss ends the placement. With chances 100 and 50,
      // the first draw of 0 to 99 always passes, and the second passes for 0 to 49. A chance of 0
      // never passes.
      if (XorShiftRandom::RangeBetween(0, 100) >= chance) break;
      if (!PlaceObjectGroupSpecNamed(placement, name, drawsLeft)) break;
    }
  }

  // The filler group is neither named nor registered, and its members are not merged.
  auto filler = std::make_shared<BoardObjectGroup>();
  filler->prefab = fillerPrefab;
  int placed = 0;
  for (std::int32_t x = -halfSize; x <= halfSize; ++x) {
    for (std::int32_t y = -halfSize; y <= halfSize; ++y) {
      const HexCell cell{x, y};
      // The origin gets no filler, and cells already taken by the object groups keep their
      // objects.
      if (cell == HexCell{0, 0} || HexGridRegistry::ObjectAt(cell).IsAlive()) continue;
      engine::Vector3 position = HexGridRegistry::CellToWorld(cell);
      position.y = kMemberHeight;
      engine::GameObject* instance = engine::Instantiate(fillerPrefab, position, engine::Quaternion::Identity());
      if (BoardObject* object = instance->GetComponent<BoardObject>()) {
        filler->AddMember(object);
        HexGridRegistry::SetObjectAt(cell, object);
      }
      // Waits a frame after the 1st, 11th, 21st filler and so on, spreading the instantiation.
      // Skipped cells are not counted.
      if (placed++ % 10 == 0) co_await engine::NextFrame();
    }
  }
  co_await engine::NextFrame();

  for (std::size_t i = 0; i < lists.powerTileSpecs.size(); ++i) {
    const PowerTileSpec& placement = lists.powerTileSpecs[i];
    PlaceSpecNamed(placement, 8, placement.powerKind, SpecName("powerTileSpecs", i));
    co_await engine::NextFrame();
  }
  for (std::size_t i = 0; i < lists.kind7Specs.size(); ++i) {
    PlaceSpecNamed(lists.kind7Specs[i], 7, 0, SpecName("kind7Specs", i));
    co_await engine::NextFrame();
  }
  // Passes each cell of the square to ExtendBounds within a single frame; a halfSize of 3 makes 49
  // calls.
  for (std::int32_t x = -halfSize; x <= halfSize; ++x) {
    for (std::int32_t y = -halfSize; y <= halfSize; ++y) ExtendBounds({x, y});
  }
  for (std::size_t i = 0; i < lists.complexSpecs.size(); ++i) {
    PlaceSpecNamed(lists.complexSpecs[i], 6, 0, SpecName("complexSpecs", i));
    co_await engine::NextFrame();
  }
  // Boost buildings open the cells around them.
  for (std::int32_t x = -halfSize; x <= halfSize; ++x) {
    for (std::int32_t y = -halfSize; y <= halfSize; ++y) {
      const HexTile* tile = HexGridRegistry::TileAt({x, y}).Get();
      if (tile == nullptr || tile->GetComponent<BoostBuilding>() == nullptr) continue;
      for (const HexCell neighbour : HexTile::CellsWithinOf({x, y}, 1, false)) HexGridRegistry::ClearCell(neighbour, true);
    }
  }
  co_await engine::NextFrame();
}

// ---------------------------------------------------------------------------------------------
// Growth around placed tiles

void MapManager::ExpandAround(TileList tiles) {
  if (!expandingMap) return;
  StartCoroutine(ExpansionRoutine(std::move(tiles)));
}

engine::Coroutine MapManager::ExpansionRoutine(TileList tiles) {
  co_await engine::NextFrame();
  // The reach around each tile follows the board size: a halfSize of 4 reveals with radius 5.
  auto reveal = RevealCellsRoutine(std::move(tiles), halfSize + 1);
  co_await reveal;
  co_await engine::NextFrame();
}

engine::Coroutine MapManager::RevealCellsRoutine(TileList tiles, int radius) {
  std::vector<HexCell> cells;
  // Tiles may have been destroyed during the frame waited before this, so dead refs are dropped.
  // From here on only cell coordinates are kept, and later changes to the tiles do not affect the
  // visit.
  for (const auto& ref : tiles) {
    if (const HexTile* tile = ref.Get()) cells.push_back(tile->Cell());
  }
  const std::vector<HexCell> visit = HexTile::ExpandCells(cells, radius, false);
  co_await engine::NextFrame();
  for (const HexCell cell : visit) {
    // Another expansion may have covered or filled the cell meanwhile.
    if (HexGridRegistry::MarkerAt(cell).IsAlive() || HexGridRegistry::ObjectAt(cell).IsAlive()) continue;
    // Only populated cells cost a frame, since skipped ones jump past the wait.
    PopulateCell(cell.x, cell.y);
    co_await engine::NextFrame();
  }
}

// Makes up to two independent weighted draws for the cell, first for an object group and then for
// a tile structure. The second happens only if the cell ends up without an object of another kind
// than 0 and its neighbours are open.
void MapManager::PopulateCell(int x, int y) {
  const HexCell cell{x, y};
  const std::int32_t rounds = CurrentRounds();
  auto takesPart = [rounds](const ObjectPrefabEntry& entry) { return rounds >= entry.minRound; };

  ExtendBounds(cell);
  const int objectEntry = DrawTicket(objectEntries, objectWeightTotal, takesPart);
  if (objectEntry >= 0) {
    const ObjectPrefabEntry& entry = objectEntries[static_cast<std::size_t>(objectEntry)];
    // The upper bound is exclusive, so counts 2 and 5 give 2 to 4 members. kAllowOutside lets the
    // group spread onto cells the growing map does not cover yet.
    CreateGroup(entry.prefab, XorShiftRandom::RangeBetween(entry.minCount, entry.maxCount), cell,
                kRefuseObjects | kAllowOutside);
  } else {
    engine::Vector3 position = HexGridRegistry::CellToWorld(cell);
    position.y = kMemberHeight;
    engine::GameObject* instance = engine::Instantiate(fillerPrefab, position, engine::Quaternion::Identity());
    if (BoardObject* object = instance->GetComponent<BoardObject>()) {
      // Each filler starts in a group of its own and is then merged with its neighbours, whereas
      // the level start puts all its fillers into one unmerged group.
      auto group = std::make_shared<BoardObjectGroup>();
      group->prefab = fillerPrefab;
      group->RefreshName();
      group->AddMember(object);
      HexGridRegistry::SetObjectAt(cell, object);
      MergeAdjacentGroups(cell);
    }
  }

  // Read back from the registry because either branch above may have changed what stands on the
  // cell.
  const BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  if (object != nullptr && object->kind != 0) return;
  if (!AreNeighboursOpen(cell, kAllowOutside)) return;

  auto tileTakesPart = [&](const TilePrefabEntry& entry) {
    if (rounds < entry.minRound) return false;
    if (entry.tileKind != 8) return true;
    const PrefabProbe& probe = Probe(entry.prefab);
    // A power tile whose kind is not allowed leaves the draw together with its tickets; a kind-8
    // entry without a power still takes part.
    return !probe.hasPower || TilePowerBase::IsKindAllowed(probe.powerKind);
  };
  const int tileEntry = DrawTicket(tileEntries, tileWeightTotal, tileTakesPart);
  if (tileEntry < 0) return;
  const TilePrefabEntry& entry = tileEntries[static_cast<std::size_t>(tileEntry)];
  int count = XorShiftRandom::RangeBetween(entry.minCount, entry.maxCount);
  // Integer division adds one piece per five full rounds: rounds 4 adds none, rounds 12 adds 2.
  if (entry.tileKind == 7) count += rounds / 5;
  PlaceTileStructure(entry.prefab, count, cell, entry.tileKind, kAllowOutside);
}

}  // namespace gamecore

// PlacementFitIndex: the standard patterns, pattern keys, the evaluation of cells (per cell on
// the main thread, in a parallel job on the workers) and the cell lists per pattern.
#include "gamecore/board/placement_fit_index.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/jobs/job_system.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/edge_kind.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/interaction/placement_controller.h"

namespace gamecore {
namespace {

constexpr std::size_t kBatchSize = 4;

// The 14 standard side patterns: the 14 rotation classes of six sides over kinds 1 (connector)
// and 2 (plain). Their order is fixed: the deck's rescue shuffles patterns 1-12 and then tries
// 13; the deck's probes walk 1-13 in order.
//   1-12  two to six connectors, in the order of the connector pieces they show
//   13    one connector (the rescue's last try)
//   14    no connector (neither the rescue nor the kind-2 probe uses it)
constexpr std::array<PlacementFitIndex::Kinds, 14> kStandardPatterns{{
    {1, 1, 2, 2, 2, 2},  // 1  bend: two adjacent
    {1, 2, 1, 2, 2, 2},  // 2  wide: two with one between
    {1, 2, 2, 1, 2, 2},  // 3  straight: two opposite
    {1, 1, 1, 2, 2, 2},  // 4  run of three
    {1, 1, 2, 1, 2, 2},  // 5  fork {0, 1, 3}
    {1, 2, 1, 1, 2, 2},  // 6  mirrored fork {0, 2, 3}
    {1, 2, 1, 2, 1, 2},  // 7  star: alternating three
    {1, 1, 1, 1, 2, 2},  // 8  run of four
    {1, 2, 1, 1, 2, 1},  // 9  cross: four, the missing two opposite
    {1, 2, 1, 2, 1, 1},  // 10 split: four, one side between the missing two
    {1, 1, 1, 1, 1, 2},  // 11 run of five
    {1, 1, 1, 1, 1, 1},  // 12 full
    {1, 2, 2, 2, 2, 2},  // 13 one connector
    {2, 2, 2, 2, 2, 2},  // 14 plain
}};

// What a job reads of the main thread's board besides the registry: the map manager and the
// placement controller's held tile and group, taken when the job is scheduled (every write of
// them completes the job first, so they stay as taken while it runs).
struct BoardView {
  engine::Ref<MapManager> map;
  bool hasController = false;
  engine::Ref<HexTile> held;
  std::vector<engine::Ref<HexTile>> heldGroup;

  bool Inside(HexCell cell) const {
    const MapManager* manager = map.Get();
    return manager != nullptr && manager->IsInside(cell);
  }
  // As HexTile::IsHeld (engine equality: with nothing held, an absent tile counts as held).
  bool Held(const engine::Ref<HexTile>& tile) const {
    if (!hasController) return false;
    if (tile == held) return true;
    return std::any_of(heldGroup.begin(), heldGroup.end(), [&](const engine::Ref<HexTile>& m) { return m == tile; });
  }
};

BoardView LiveView() {
  BoardView view;
  view.map = MapManager::Instance();
  if (const PlacementController* controller = PlacementController::Instance()) {
    view.hasController = true;
    view.held = controller->HeldTile;
    view.heldGroup = controller->HeldGroup;
  }
  return view;
}

struct State {
  std::mutex indexLock;
  std::unordered_set<HexCell, HexCellHash> processedCells;
  std::map<int, std::vector<HexCell>> cellsByPattern;  // keyed by the pattern's hash
  std::vector<SidePattern> patterns;
  bool patternsBuilt = false;
  bool ready = false;
  engine::JobHandle jobHandle;
  std::shared_ptr<const std::vector<HexCell>> cellArray;
  // A job was completed and its array released outside CellsForPattern: the next read raises.
  bool resultsNotice = false;
  std::vector<HexCell> none;  // the shared answer for a pattern that is not standard
  std::set<PlacementFitIndex::Kinds> warned;  // non-standard patterns already warned about
};

State& S() {
  static State state;
  return state;
}

const std::vector<SidePattern>& StandardPatterns() {
  State& s = S();
  if (!s.patternsBuilt) {
    s.patternsBuilt = true;
    s.patterns.clear();
    for (const auto& kinds : kStandardPatterns) s.patterns.emplace_back(kinds);
  }
  return s.patterns;
}

bool IsLive(const BoardObject* object) { return object != nullptr; }

// A live object on the cell that blocks a placement asked without a tile: nothing fits there
bool ObjectBlocks(BoardObject* object) { return IsLive(object) && object->BlocksPlacement(nullptr); }

// The kind of the first edge of tile (standing on tileCell) that faces cell; false for none.
// Computed from the edges' cached rotations without TileEdge::GetTile, whose cache fill a
// worker must not make.
bool FacingKind(const HexTile& tile, HexCell tileCell, HexCell cell, int& kind) {
  // A tile's edges normally share one cached rotation: its shift is worked out once.
  engine::Quaternion lastRotation{};
  int lastShifts = -1;
  for (std::size_t i = 0; i < tile.edges.size() && i < static_cast<std::size_t>(kHexDirectionCount); ++i) {
    const TileEdge* edge = tile.edges[i].Get();
    if (edge == nullptr) continue;
    // An edge that is listed twice counts at its first place, as GetFacingCell finds it.
    std::size_t first = i;
    for (std::size_t j = 0; j < i; ++j) {
      if (tile.edges[j].Get() == edge) first = j;
    }
    if (first != i) continue;
    if (lastShifts < 0 || !(edge->cachedRotation == lastRotation)) {
      lastRotation = edge->cachedRotation;
      lastShifts = HexTile::RotationShiftCount(lastRotation.EulerAngles().y);
    }
    const int shifts = lastShifts;
    if (tileCell.Neighbour(RotatedDirection(static_cast<HexDirection>(i), shifts)) == cell) {
      kind = edge->kind;
      return true;
    }
  }
  return false;
}

bool ServesConnector(const HexTile& tile) {
  return tile.IsActive() && (!tile.groups.committedGroup.empty() || tile.kind == 5);
}

// One neighbour of an evaluated cell, read once.
struct SideRead {
  bool tile = false;        // a live tile that is not held
  bool active = false;      // that tile is placed
  bool facing = false;      // it has an edge facing the cell
  int facingKind = 0;
  bool serves = false;      // that edge, if of kind 1 or 3, serves a connector
  bool connectorFails = false;  // no tile: a connector facing here ends the rotation
};

// The cell with its object and six neighbours, read once; every pattern and rotation is then
// tested on it.
struct CellRead {
  bool fitsNothing = false;       // blocked or outside the map
  bool refusesNoConnector = false;
  std::array<SideRead, 6> sides{};
};

// tiles: the cell's tile, then its six neighbours' (HexGridRegistry::TilesAround).
CellRead ReadCell(const BoardView& view, HexCell cell, BoardObject* object,
                  const std::array<engine::Ref<HexTile>, 7>& tiles) {
  CellRead read;
  if (ObjectBlocks(object) || !view.Inside(cell)) {
    read.fitsNothing = true;
    return read;
  }
  read.refusesNoConnector = IsLive(object) && (object->kind == 2 || object->kind == 3 || object->ClosesOpenSide());
  const auto neighbours = cell.Neighbours();
  for (std::size_t j = 0; j < 6; ++j) {
    SideRead& side = read.sides[j];
    const HexCell n = neighbours[j];
    const engine::Ref<HexTile>& ref = tiles[j + 1];
    const HexTile* tile = ref.Get();
    if (tile != nullptr && !view.Held(ref)) {
      side.tile = true;
      side.active = tile->IsActive();
      side.facing = FacingKind(*tile, n, cell, side.facingKind);
      side.serves = side.facing && (side.facingKind == 1 || side.facingKind == 3) && ServesConnector(*tile);
    } else {
      const BoardObject* neighbourObject = HexGridRegistry::ObjectAt(n).Get();
      side.connectorFails = (IsLive(neighbourObject) && neighbourObject->kind == 1) || !view.Inside(n);
    }
  }
  return read;
}

bool HasConnector(const PlacementFitIndex::Kinds& kinds) {
  return std::find(kinds.begin(), kinds.end(), 1) != kinds.end();
}

bool Fits(const CellRead& read, const PlacementFitIndex::Kinds& kinds) {
  if (read.fitsNothing) return false;
  const bool connector = HasConnector(kinds);
  if (!connector && read.refusesNoConnector) return false;
  for (int r = 0; r < 6; ++r) {
    bool accepted = true;
    bool touches = false;
    bool served = false;
    for (int j = 0; j < 6 && accepted; ++j) {
      const int k = kinds[static_cast<std::size_t>((r + j) % 6)];
      const SideRead& side = read.sides[static_cast<std::size_t>(j)];
      if (side.tile) {
        touches = touches || side.active;
        if (!side.facing || !TileEdge::AreCompatible(side.facingKind, k)) accepted = false;
        else if (k == 1 && side.serves) served = true;
      } else if (k == 1 && side.connectorFails) {
        accepted = false;
      }
    }
    if (accepted && touches && (served || !connector)) return true;
  }
  return false;
}

// EvaluateCell on a view: the job's per-cell body and the main thread's evaluation. The cell,
// its object and its six neighbours are read once and every pattern and rotation is tested on
// that read; indexLock is taken once, for the processed check and the insertions together (a
// cell already processed adds nothing, as when it is checked first).
void Evaluate(const BoardView& view, HexCell cell) {
  State& s = S();
  if (!view.Inside(cell)) return;
  const std::array<engine::Ref<HexTile>, 7> tiles = HexGridRegistry::TilesAround(cell);
  if (tiles[0].Get() != nullptr && !view.Held(tiles[0])) return;
  BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  if (ObjectBlocks(object)) return;
  const CellRead read = ReadCell(view, cell, object, tiles);
  std::array<std::vector<HexCell>*, 32> fitting{};
  std::size_t count = 0;
  std::vector<std::vector<HexCell>*> more;  // only when there are more pattern entries than that
  for (auto& [hash, list] : s.cellsByPattern) {
    if (hash < 0 || static_cast<std::size_t>(hash) >= s.patterns.size()) continue;
    if (!Fits(read, s.patterns[static_cast<std::size_t>(hash)].kinds)) continue;
    if (count < fitting.size()) fitting[count++] = &list;
    else more.push_back(&list);
  }
  std::lock_guard lock(s.indexLock);
  if (!s.processedCells.insert(cell).second) return;
  for (std::size_t i = 0; i < count; ++i) fitting[i]->push_back(cell);
  for (std::vector<HexCell>* list : more) list->push_back(cell);
}

// The smallest rotation of the kinds: one name per pattern for the warning.
PlacementFitIndex::Kinds Canonical(const PlacementFitIndex::Kinds& kinds) {
  PlacementFitIndex::Kinds best = kinds;
  for (int r = 1; r < 6; ++r) {
    PlacementFitIndex::Kinds turned{};
    for (int j = 0; j < 6; ++j) turned[static_cast<std::size_t>(j)] = kinds[static_cast<std::size_t>((r + j) % 6)];
    best = std::min(best, turned);
  }
  return best;
}

std::string Describe(const PlacementFitIndex::Kinds& kinds) {
  std::string text = "(";
  for (std::size_t i = 0; i < kinds.size(); ++i) text += (i > 0 ? ", " : "") + std::to_string(kinds[i]);
  return text + ")";
}

}  // namespace

// --- SidePattern ---

bool SidePattern::Equals(const SidePattern& other) const {
  for (int r = 0; r < 6; ++r) {
    bool equal = true;
    for (int j = 0; j < 6 && equal; ++j) equal = other.kinds[(r + j) % 6] == kinds[j];
    if (equal) return true;
  }
  return false;
}

bool SidePattern::ExactEquals(const SidePattern& other) const { return kinds == other.kinds; }

int SidePattern::GetHashCode() const {
  const auto& patterns = StandardPatterns();
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (patterns[i].Equals(*this)) return static_cast<int>(i);
  }
  return -1;
}

// --- PlacementFitIndex ---

engine::Event<>& PlacementFitIndex::ResultsReady() {
  static engine::Event<> event("PlacementFitIndex::ResultsReady");
  return event;
}

void PlacementFitIndex::FoldKinds(Kinds& kinds) {
  for (auto& kind : kinds) {
    const EdgeKind k = ToEdgeKind(kind);
    if (k != EdgeKind::Connector && k != EdgeKind::Plain && k != EdgeKind::Universal) kind = ToInt(EdgeKind::Plain);
  }
}

void PlacementFitIndex::CompletePending() {
  State& s = S();
  if (s.jobHandle.IsValid()) {
    engine::JobHandle handle = s.jobHandle;
    s.jobHandle = {};
    try {
      handle.Complete();
    } catch (const std::exception& error) {
      engine::Debug::LogException(error);
    }
  }
  if (s.cellArray != nullptr) {
    s.cellArray.reset();
    s.resultsNotice = true;
  }
}

void PlacementFitIndex::Rebuild() {
  CompletePending();
  State& s = S();
  s.ready = true;
  s.processedCells.clear();
  s.cellsByPattern.clear();
  const auto& patterns = StandardPatterns();
  for (std::size_t i = 0; i < patterns.size(); ++i) s.cellsByPattern[static_cast<int>(i)] = {};
  std::vector<engine::Ref<HexTile>> tiles;
  for (const auto& tile : HexGridRegistry::GetTiles()) tiles.push_back(tile);
  ScheduleForTiles(tiles, {});
}

void PlacementFitIndex::ScheduleForTiles(const std::vector<engine::Ref<HexTile>>& tiles, std::vector<HexCell> cells) {
  std::unordered_set<HexCell, HexCellHash> listed(cells.begin(), cells.end());
  for (const auto& ref : tiles) {
    const HexTile* tile = ref.Get();
    if (tile == nullptr || !tile->IsActive()) continue;
    if (listed.insert(tile->Cell()).second) cells.push_back(tile->Cell());
  }
  Schedule(cells);
}

void PlacementFitIndex::Schedule(const std::vector<HexCell>& cells) {
  CompletePending();
  State& s = S();
  StandardPatterns();
  // The ring around the cells (each cell once, none of the given ones), then the given cells
  // (each once): the cells of HexTile::ExpandCells by one ring, in a hash set instead of its
  // list search, which a level start's thousands of tiles would make quadratic.
  std::unordered_set<HexCell, HexCellHash> given(cells.begin(), cells.end());
  std::unordered_set<HexCell, HexCellHash> seen;
  std::vector<HexCell> area;
  for (const HexCell cell : cells) {
    for (const HexCell n : cell.Neighbours()) {
      if (!given.contains(n) && seen.insert(n).second) area.push_back(n);
    }
  }
  for (const HexCell cell : cells) {
    if (seen.insert(cell).second) area.push_back(cell);
  }
  for (const HexCell cell : area) Invalidate(cell);
  auto array = std::make_shared<const std::vector<HexCell>>(std::move(area));
  s.cellArray = array;
  auto view = std::make_shared<const BoardView>(LiveView());
  s.jobHandle = engine::JobSystem::ScheduleParallelFor(array->size(), kBatchSize, [array, view](std::size_t i) {
    Evaluate(*view, (*array)[i]);
  });
  ResultsReady().Raise();
}

void PlacementFitIndex::Invalidate(HexCell cell) {
  CompletePending();
  State& s = S();
  if (s.processedCells.erase(cell) == 0) return;
  for (auto& [hash, list] : s.cellsByPattern) std::erase(list, cell);
}

void PlacementFitIndex::EvaluateCell(HexCell cell) {
  CompletePending();
  Evaluate(LiveView(), cell);
}

bool PlacementFitIndex::FitsAt(const Kinds& kinds, HexCell cell) {
  const BoardView view = LiveView();
  BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  if (ObjectBlocks(object)) return false;
  if (!view.Inside(cell)) return false;
  const std::vector<HexCell> neighbours = HexTile::NeighbourCellsOf(cell);
  const bool connector = HasConnector(kinds);
  if (!connector && IsLive(object) && (object->kind == 2 || object->kind == 3 || object->ClosesOpenSide())) {
    return false;
  }
  for (int r = 0; r < 6; ++r) {
    bool failed = false;
    bool touches = false;
    bool served = false;
    for (int j = 0; j < 6 && !failed; ++j) {
      const int k = kinds[static_cast<std::size_t>((r + j) % 6)];
      const HexCell n = neighbours[static_cast<std::size_t>(j)];
      engine::Ref<HexTile> ref = HexGridRegistry::TileAt(n);
      HexTile* tile = ref.Get();
      if (tile != nullptr && view.Held(ref)) tile = nullptr;
      if (tile != nullptr) {
        if (tile->IsActive()) touches = true;
        int edgeKind = 0;
        if (!FacingKind(*tile, n, cell, edgeKind) || !TileEdge::AreCompatible(edgeKind, k)) {
          failed = true;
        } else if ((edgeKind == 1 || edgeKind == 3) && k == 1 && ServesConnector(*tile)) {
          served = true;
        }
      } else if (k == 1) {
        const BoardObject* neighbourObject = HexGridRegistry::ObjectAt(n).Get();
        if ((IsLive(neighbourObject) && neighbourObject->kind == 1) || !view.Inside(n)) failed = true;
      }
    }
    if (!failed && touches && (served || !connector)) return true;
  }
  return false;
}

std::vector<HexCell> PlacementFitIndex::CellsForPattern(Kinds& kinds) {
  FoldKinds(kinds);
  const SidePattern key(kinds);
  State& s = S();
  if (s.jobHandle.IsValid()) {
    engine::JobHandle handle = s.jobHandle;
    s.jobHandle = {};
    handle.Complete();
  }
  if (s.cellArray != nullptr || s.resultsNotice) {
    s.cellArray.reset();
    s.resultsNotice = false;
    ResultsReady().Raise();
  }
  if (key.GetHashCode() < 0 && S().warned.insert(Canonical(kinds)).second) {
    engine::Debug::LogWarning("PlacementFitIndex: no standard side pattern " + Describe(kinds) +
                              "; it fits nowhere");
  }
  return StoredCells(key);
}

void PlacementFitIndex::RefreshAround(HexCell cell) {
  CompletePending();
  std::vector<HexCell> cells{cell};
  for (const HexCell n : HexTile::NeighbourCellsOf(cell)) cells.push_back(n);
  for (const HexCell c : cells) Invalidate(c);
  const BoardView view = LiveView();
  for (const HexCell c : cells) Evaluate(view, c);
  ResultsReady().Raise();
}

void PlacementFitIndex::ClearReady() {
  CompletePending();
  S().ready = false;
}

bool PlacementFitIndex::IsReady() { return S().ready; }

std::vector<SidePattern>& PlacementFitIndex::Patterns() {
  CompletePending();
  StandardPatterns();
  return S().patterns;
}

std::vector<HexCell>& PlacementFitIndex::StoredCells(const SidePattern& pattern) {
  CompletePending();
  const int hash = pattern.GetHashCode();
  if (hash < 0) {
    S().none.clear();
    return S().none;
  }
  return S().cellsByPattern[hash];
}

void PlacementFitIndex::Reset() {
  CompletePending();
  State& s = S();
  s.processedCells.clear();
  s.cellsByPattern.clear();
  s.patterns.clear();
  s.patternsBuilt = false;
  s.ready = false;
  s.resultsNotice = false;
  s.none.clear();
  s.warned.clear();
}

}  // namespace gamecore

// PlacementFitIndex: the standard patterns, pattern keys, the evaluation of cells (per cell on
// the main thread, in a parallel job on the workers) and the cell lists per pattern.
#include "gamecore/board/placement_fit_index.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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

// Given cells per batch of the evaluation step at most (each brings up to six ring cells), and
// registry tiles per part of the rebuild's tile scan.
constexpr std::size_t kMaxBatchSize = 4;
constexpr std::size_t kTileBatchSize = 64;
// Box cells per part of the read step.
constexpr std::size_t kReadBatchSize = 128;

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

// --- cell boxes and masks ---

// A rectangle of cells; empty while max < min.
struct CellBox {
  std::int32_t minX = 0;
  std::int32_t minY = 0;
  std::int32_t maxX = -1;
  std::int32_t maxY = -1;

  bool Empty() const { return maxX < minX || maxY < minY; }
  std::int64_t Width() const { return Empty() ? 0 : std::int64_t{maxX} - minX + 1; }
  std::int64_t Area() const { return Empty() ? 0 : Width() * (std::int64_t{maxY} - minY + 1); }
  bool Contains(HexCell cell) const { return minX <= cell.x && cell.x <= maxX && minY <= cell.y && cell.y <= maxY; }
  void Add(HexCell cell) {
    if (Empty()) {
      minX = maxX = cell.x;
      minY = maxY = cell.y;
      return;
    }
    minX = std::min(minX, cell.x);
    maxX = std::max(maxX, cell.x);
    minY = std::min(minY, cell.y);
    maxY = std::max(maxY, cell.y);
  }
  // The box grown by n cells on every side (clamped to the int range).
  CellBox Grown(std::int32_t n) const {
    if (Empty()) return *this;
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    CellBox box;
    box.minX = minX < kMin + n ? kMin : minX - n;
    box.minY = minY < kMin + n ? kMin : minY - n;
    box.maxX = maxX > kMax - n ? kMax : maxX + n;
    box.maxY = maxY > kMax - n ? kMax : maxY + n;
    return box;
  }
  static CellBox Union(const CellBox& a, const CellBox& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    CellBox box = a;
    box.Add({b.minX, b.minY});
    box.Add({b.maxX, b.maxY});
    return box;
  }
  friend bool operator==(const CellBox&, const CellBox&) = default;
};

// Boxes up to this many cells are kept as bitmaps (512 KiB); cells beyond go to a hash set.
constexpr std::int64_t kMaxFlatCells = std::int64_t{1} << 22;

// A set of cells: one bit per cell of a box, and a hash set for cells outside it. The box is
// laid over the board part in use, so sets of thousands of cells cost a few hundred words and
// no allocation once their storage has grown.
class CellMask {
 public:
  // Forgets every cell and lays the bitmap over box (none when the box is too large).
  void Reset(const CellBox& box) {
    box_ = box.Area() <= kMaxFlatCells ? box : CellBox{};
    width_ = box_.Width();
    words_.assign(static_cast<std::size_t>((box_.Area() + 63) / 64), 0);
    overflow_.clear();
    count_ = 0;
  }
  // Grows the bitmap to cover box as well, keeping the cells. A union too large to be a
  // bitmap leaves the bitmap as it is; the cells outside it go to the hash set.
  void Cover(const CellBox& box) {
    const CellBox grown = CellBox::Union(box_, box);
    if (grown == box_ || grown.Area() > kMaxFlatCells) return;
    std::vector<std::uint64_t> words(static_cast<std::size_t>((grown.Area() + 63) / 64), 0);
    const std::int64_t width = grown.Width();
    for (std::size_t w = 0; w < words_.size(); ++w) {
      for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
        const std::int64_t index = static_cast<std::int64_t>(w) * 64 + std::countr_zero(bits);
        const std::int64_t x = box_.minX + index % width_;
        const std::int64_t y = box_.minY + index / width_;
        const std::int64_t at = (y - grown.minY) * width + (x - grown.minX);
        words[static_cast<std::size_t>(at / 64)] |= std::uint64_t{1} << (at % 64);
      }
    }
    words_ = std::move(words);
    box_ = grown;
    width_ = width;
    for (auto it = overflow_.begin(); it != overflow_.end();) {
      std::size_t index = 0;
      if (!Flat(*it, index)) {
        ++it;
        continue;
      }
      words_[index / 64] |= std::uint64_t{1} << (index % 64);
      it = overflow_.erase(it);
    }
  }
  bool Contains(HexCell cell) const {
    std::size_t index = 0;
    if (Flat(cell, index)) return (words_[index / 64] >> (index % 64) & 1) != 0;
    return !overflow_.empty() && overflow_.contains(cell);
  }
  // True when the cell was not in the set.
  bool Insert(HexCell cell) {
    std::size_t index = 0;
    bool added = false;
    if (Flat(cell, index)) {
      std::uint64_t& word = words_[index / 64];
      const std::uint64_t bit = std::uint64_t{1} << (index % 64);
      added = (word & bit) == 0;
      word |= bit;
    } else {
      added = overflow_.insert(cell).second;
    }
    if (added) ++count_;
    return added;
  }
  // True when the cell was in the set.
  bool Erase(HexCell cell) {
    if (count_ == 0) return false;
    std::size_t index = 0;
    bool erased = false;
    if (Flat(cell, index)) {
      std::uint64_t& word = words_[index / 64];
      const std::uint64_t bit = std::uint64_t{1} << (index % 64);
      erased = (word & bit) != 0;
      word &= ~bit;
    } else {
      erased = overflow_.erase(cell) > 0;
    }
    if (erased) --count_;
    return erased;
  }
  void Clear() {
    if (count_ == 0) return;
    std::fill(words_.begin(), words_.end(), 0);
    overflow_.clear();
    count_ = 0;
  }
  bool Empty() const { return count_ == 0; }

  // For a job's workers, between Cover and Recount: adds or drops a cell of the bitmap with an
  // atomic operation on its word; false (nothing done) for a cell outside the bitmap.
  bool SetInBitmap(HexCell cell, bool in) {
    std::size_t index = 0;
    if (!Flat(cell, index)) return false;
    std::atomic_ref<std::uint64_t> word(words_[index / 64]);
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    if (in) {
      word.fetch_or(bit, std::memory_order_relaxed);
    } else {
      word.fetch_and(~bit, std::memory_order_relaxed);
    }
    return true;
  }
  // Adds or drops a cell outside the bitmap (one thread, before Recount).
  void SetOutsideBitmap(HexCell cell, bool in) {
    if (in) {
      overflow_.insert(cell);
    } else {
      overflow_.erase(cell);
    }
  }
  // Counts the cells again after SetInBitmap and SetOutsideBitmap.
  void Recount() {
    count_ = overflow_.size();
    for (const std::uint64_t word : words_) count_ += static_cast<std::size_t>(std::popcount(word));
  }

 private:
  bool Flat(HexCell cell, std::size_t& index) const {
    if (!box_.Contains(cell)) return false;
    index = static_cast<std::size_t>((std::int64_t{cell.y} - box_.minY) * width_ + (std::int64_t{cell.x} - box_.minX));
    return true;
  }

  CellBox box_;
  std::int64_t width_ = 0;
  std::vector<std::uint64_t> words_;
  std::unordered_set<HexCell, HexCellHash> overflow_;
  std::size_t count_ = 0;
};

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

void TakeLiveView(BoardView& view) {
  view.map = MapManager::Instance();
  view.hasController = false;
  view.held = {};
  view.heldGroup.clear();
  if (const PlacementController* controller = PlacementController::Instance()) {
    view.hasController = true;
    view.held = controller->HeldTile;
    view.heldGroup = controller->HeldGroup;
  }
}

BoardView LiveView() {
  BoardView view;
  TakeLiveView(view);
  return view;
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

// What the evaluation reads of one cell, as the evaluated cell and as the neighbour of one:
// its tile with what the edges facing each direction take, else its object. Each cell of a
// job's area is read once into the job's table and shared by its six neighbours; eight bytes,
// so that an evaluation's seven reads touch few cache lines.
struct alignas(8) CellInfo {
  bool inside : 1 = false;
  bool tile : 1 = false;       // a live tile that is not held stands there
  bool active : 1 = false;     // that tile is placed
  bool serves : 1 = false;     // that tile serves a connector
  bool blocks : 1 = false;     // no such tile: a live object blocks a placement
  bool refusesNoConnector : 1 = false;  // no such tile: its object refuses a tile without connector
  bool connectorStop : 1 = false;       // no such tile: a live object of kind 1 ends a connector
  std::uint8_t facingMask = 0;  // bit d: the tile has an edge facing direction d
  // Of the first such edge: bit d set when it takes a side of kind 1, 2 and 3, and when it is
  // itself of kind 1 or 3 (an edge that can serve a connector).
  std::array<std::uint8_t, 3> takes{};
  std::uint8_t servingKind = 0;

  bool Evaluable() const { return inside && !tile && !blocks; }
};
static_assert(sizeof(CellInfo) == 8);

// The side kinds the evaluation tests: the folded ones. The standard patterns hold only 1 and 2.
constexpr bool HoldsFoldedKindsOnly() {
  for (const auto& kinds : kStandardPatterns) {
    for (const std::int32_t k : kinds) {
      if (k < 1 || k > 3) return false;
    }
  }
  return true;
}
static_assert(HoldsFoldedKindsOnly());

// FacingKind for all six directions at once: the first edge (in edge order) that faces a
// direction gives what that direction takes.
void ReadFacing(const HexTile& tile, CellInfo& info) {
  engine::Quaternion lastRotation{};
  int lastShifts = -1;
  for (std::size_t i = 0; i < tile.edges.size() && i < static_cast<std::size_t>(kHexDirectionCount); ++i) {
    const TileEdge* edge = tile.edges[i].Get();
    if (edge == nullptr) continue;
    bool repeated = false;
    for (std::size_t j = 0; j < i && !repeated; ++j) repeated = tile.edges[j].Get() == edge;
    if (repeated) continue;
    if (lastShifts < 0 || !(edge->cachedRotation == lastRotation)) {
      lastRotation = edge->cachedRotation;
      lastShifts = HexTile::RotationShiftCount(lastRotation.EulerAngles().y);
    }
    const int d = static_cast<int>(RotatedDirection(static_cast<HexDirection>(i), lastShifts));
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << d);
    if ((info.facingMask & bit) != 0) continue;
    info.facingMask |= bit;
    for (std::size_t k = 0; k < info.takes.size(); ++k) {
      if (TileEdge::AreCompatible(edge->kind, static_cast<int>(k) + 1)) info.takes[k] |= bit;
    }
    if (edge->kind == 1 || edge->kind == 3) info.servingKind |= bit;
  }
}

// The registry is not locked here: every change of its tile list and object table completes
// the fit job first, so they stand still while a job reads them.
CellInfo ReadInfo(const BoardView& view, HexCell cell) {
  CellInfo info;
  info.inside = view.Inside(cell);
  const engine::Ref<HexTile> ref = HexGridRegistry::FrozenTileAt(cell);
  const HexTile* tile = ref.Get();
  if (tile != nullptr && !view.Held(ref)) {
    info.tile = true;
    info.active = tile->IsActive();
    info.serves = ServesConnector(*tile);
    ReadFacing(*tile, info);
    return info;
  }
  BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  if (IsLive(object)) {
    info.blocks = object->BlocksPlacement(nullptr);
    info.refusesNoConnector = !info.blocks && (object->kind == 2 || object->kind == 3 || object->ClosesOpenSide());
    info.connectorStop = object->kind == 1;
  }
  return info;
}

// The job's table of cell reads over the box around its area, filled by the job's read step
// (each batch a run of the box's cells) before the evaluation step reads it, so that each
// cell is read once and the workers share no cell they write. Off when the box is so much
// larger than the area that reading all of it would cost more than it saves: evaluations then
// read their cells themselves.
class InfoTable {
 public:
  // The set-up step: lays the table over box, or turns it off. Returns the cells to read.
  std::size_t Prepare(const CellBox& box, std::size_t areaCells) {
    const std::int64_t cells = box.Area();
    on_ = cells > 0 && cells <= kMaxFlatCells && cells <= static_cast<std::int64_t>(areaCells) * 2 + 1024;
    if (!on_) return 0;
    box_ = box;
    width_ = box.Width();
    const auto n = static_cast<std::size_t>(cells);
    if (infos_.size() < n) infos_.resize(n);
    return n;
  }
  // The read step: the box's cell at index (row by row).
  void Fill(const BoardView& view, std::size_t index) {
    const auto at = static_cast<std::int64_t>(index);
    const HexCell cell{static_cast<std::int32_t>(box_.minX + at % width_), static_cast<std::int32_t>(box_.minY + at / width_)};
    infos_[index] = ReadInfo(view, cell);
  }

  const CellInfo& Get(const BoardView& view, HexCell cell, CellInfo& local) const {
    if (!on_ || !box_.Contains(cell)) return local = ReadInfo(view, cell);
    return infos_[static_cast<std::size_t>((std::int64_t{cell.y} - box_.minY) * width_ + (std::int64_t{cell.x} - box_.minX))];
  }

 private:
  bool on_ = false;
  CellBox box_;
  std::int64_t width_ = 0;
  std::vector<CellInfo> infos_;
};

// One neighbour of an evaluated cell.
struct SideRead {
  bool tile = false;        // a live tile that is not held
  bool active = false;      // that tile is placed
  bool facing = false;      // it has an edge facing the cell
  std::uint8_t takes = 0;   // bit k - 1: that edge takes a side of folded kind k
  bool serves = false;      // that edge, if of kind 1 or 3, serves a connector
  bool connectorFails = false;  // no tile: a connector facing here ends the rotation
};

// An evaluable cell with its six neighbours; every pattern and rotation is tested on it.
struct CellRead {
  bool refusesNoConnector = false;
  std::array<SideRead, 6> sides{};
};

CellRead ToRead(const CellInfo& centre, const std::array<const CellInfo*, 6>& around) {
  CellRead read;
  read.refusesNoConnector = centre.refusesNoConnector;
  for (std::size_t j = 0; j < 6; ++j) {
    SideRead& side = read.sides[j];
    const CellInfo& n = *around[j];
    if (n.tile) {
      // The neighbour in direction j faces the cell from the opposite direction.
      const std::size_t back = (j + 3) % 6;
      side.tile = true;
      side.active = n.active;
      side.facing = (n.facingMask >> back & 1) != 0;
      for (std::size_t k = 0; k < n.takes.size(); ++k) side.takes |= static_cast<std::uint8_t>((n.takes[k] >> back & 1) << k);
      side.serves = side.facing && (n.servingKind >> back & 1) != 0 && n.serves;
    } else {
      side.connectorFails = n.connectorStop || !n.inside;
    }
  }
  return read;
}

bool HasConnector(const PlacementFitIndex::Kinds& kinds) {
  return std::find(kinds.begin(), kinds.end(), 1) != kinds.end();
}

bool Fits(const CellRead& read, const PlacementFitIndex::Kinds& kinds) {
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
        if (!side.facing || (side.takes >> (k - 1) & 1) == 0) accepted = false;
        else if (k == 1 && side.serves) served = true;
      } else if (k == 1 && side.connectorFails) {
        accepted = false;
      }
    }
    if (accepted && touches && (served || !connector)) return true;
  }
  return false;
}

// An evaluation's answer for a cell: kEvaluated when the cell was taken (no tile but the held
// one, not blocked, inside the map), with bit p set when pattern entry p fits. In a job's
// answers kInArea marks the slots that hold a cell of its area.
constexpr std::uint32_t kEvaluated = std::uint32_t{1} << 31;
constexpr std::uint32_t kInArea = std::uint32_t{1} << 30;
constexpr std::size_t kMaxEntries = 30;

// The pattern entries an evaluation tests: those with a list, taken when it starts, their kinds
// folded (1, 2 or 3).
struct Entries {
  std::array<PlacementFitIndex::Kinds, kMaxEntries> kinds{};
  std::uint32_t mask = 0;
};

// EvaluateCell on a view: the job's per-cell body and the main thread's evaluation. The cell
// and its six neighbours are read once (through the job's table when there is one) and every
// pattern and rotation is tested on that read. Nothing shared is written: the answer goes to
// the caller, who records it on the main thread.
std::uint32_t EvaluateOn(const BoardView& view, const InfoTable* table, const Entries& entries, HexCell cell) {
  CellInfo local;
  const CellInfo& centre = table != nullptr ? table->Get(view, cell, local) : (local = ReadInfo(view, cell));
  if (!centre.Evaluable()) return 0;
  std::array<CellInfo, 6> locals;
  std::array<const CellInfo*, 6> around{};
  const auto neighbours = cell.Neighbours();
  for (std::size_t j = 0; j < 6; ++j) {
    around[j] = table != nullptr ? &table->Get(view, neighbours[j], locals[j]) : &(locals[j] = ReadInfo(view, neighbours[j]));
  }
  const CellRead read = ToRead(centre, around);
  std::uint32_t result = kEvaluated;
  for (std::uint32_t bits = entries.mask; bits != 0; bits &= bits - 1) {
    const int p = std::countr_zero(bits);
    if (Fits(read, entries.kinds[static_cast<std::size_t>(p)])) result |= std::uint32_t{1} << p;
  }
  return result;
}

// A job's given cells by cell: the index of each cell's first place in the list. A bitmap-sized
// box keeps a flat table, a sparse one a hash map. Built in the job's set-up step, read by its
// workers.
class GivenIndex {
 public:
  void Build(const std::vector<HexCell>& cells, std::size_t ringCells) {
    CellBox box;
    for (const HexCell cell : cells) box.Add(cell);
    if (BeginFlat(box, ringCells)) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        std::int32_t& at = first_[Flat(cells[i])];
        if (at < 0) at = static_cast<std::int32_t>(i);
      }
      return;
    }
    box_ = box;
    for (std::size_t i = 0; i < cells.size(); ++i) sparse_.emplace(cells[i], static_cast<std::int32_t>(i));
  }
  // Build's flat index over box with no cell in it yet, for Place; false when Build would keep
  // a hash map for cells in that box (the index is then left empty, as a hash map).
  bool BeginFlat(const CellBox& box, std::size_t ringCells) {
    sparse_.clear();
    const std::int64_t area = box.Area();
    flat_ = area > 0 && area <= kMaxFlatCells && area <= static_cast<std::int64_t>(ringCells) * 56 + 4096;
    if (!flat_) {
      box_ = {};
      return false;
    }
    box_ = box;
    width_ = box_.Width();
    first_.assign(static_cast<std::size_t>(area), -1);
    return true;
  }
  // For a job's workers after BeginFlat: cell is given at place i (a cell of the box). A cell
  // given at several places keeps the first.
  void Place(HexCell cell, std::int32_t i) {
    std::atomic_ref<std::int32_t> at(first_[Flat(cell)]);
    std::int32_t seen = at.load(std::memory_order_relaxed);
    while ((seen < 0 || i < seen) && !at.compare_exchange_weak(seen, i, std::memory_order_relaxed)) {
    }
  }
  const CellBox& Box() const { return box_; }
  // The cell's first place among the given cells; -1 when it is none of them.
  std::int32_t FirstIndex(HexCell cell) const {
    if (!box_.Contains(cell)) return -1;
    if (flat_) return first_[Flat(cell)];
    const auto it = sparse_.find(cell);
    return it == sparse_.end() ? -1 : it->second;
  }
  // A cell of the area: a given cell or a neighbour of one.
  bool InArea(HexCell cell) const {
    if (FirstIndex(cell) >= 0) return true;
    for (const HexCell n : cell.Neighbours()) {
      if (FirstIndex(n) >= 0) return true;
    }
    return false;
  }

 private:
  std::size_t Flat(HexCell cell) const {
    return static_cast<std::size_t>((std::int64_t{cell.y} - box_.minY) * width_ + (std::int64_t{cell.x} - box_.minX));
  }

  CellBox box_;
  bool flat_ = false;
  std::int64_t width_ = 0;
  std::vector<std::int32_t> first_;
  std::unordered_map<HexCell, std::int32_t, HexCellHash> sparse_;
};

// Slots per given cell in a job's answers: the cell itself, then its neighbours in direction
// order.
constexpr std::size_t kSlots = 7;

// A part of a job's given cells in the recording: per entry, the part's ring cells and given
// cells that fit, in order.
struct JobPart {
  std::array<std::vector<HexCell>, kMaxEntries> ring;
  std::array<std::vector<HexCell>, kMaxEntries> given;
};
constexpr std::size_t kMaxParts = 64;

struct State {
  CellMask processedCells;
  std::map<int, std::vector<HexCell>> cellsByPattern;  // keyed by the pattern's hash
  std::vector<SidePattern> patterns;
  bool patternsBuilt = false;
  bool ready = false;
  engine::JobHandle jobHandle;
  // The scheduled job's given cells, area index and answers, until the job is completed
  // (CompletePending, CellsForPattern). Kept between jobs with their storage.
  bool arrayHeld = false;
  std::vector<HexCell> jobGiven;
  std::vector<HexCell> tileCells;       // the rebuild's scan: each registry tile's cell
  std::vector<std::uint8_t> tileTaken;  // and whether it was active
  // Per part of the scan (kTileBatchSize tiles): its active tiles' count, box and first place
  // among the given cells.
  struct ScanPart {
    std::size_t taken = 0;
    std::size_t offset = 0;
    CellBox box;
  };
  std::vector<ScanPart> scanParts;
  // The read step's units: the first placeUnits place a scan part's cells into the given
  // cells and their index, the others read kReadBatchSize cells of the table each.
  std::size_t placeUnits = 0;
  std::size_t readCells = 0;
  GivenIndex givenIndex;
  std::vector<std::uint32_t> answers;   // kSlots per given cell: its own, then its six ring cells
  bool hadProcessed = false;            // the area's cells must first be forgotten
  std::atomic<bool> outsideBitmap{false};  // an area cell lies outside the processed bitmap
  std::vector<JobPart> parts;
  std::size_t partCount = 1;
  BoardView jobView;
  Entries jobEntries;
  std::vector<std::pair<std::size_t, std::vector<HexCell>*>> jobLists;  // entry, its list
  InfoTable infoTable;
  // Scratch of ScheduleForTiles and RefreshAround, kept with their storage.
  CellMask given;
  CellMask dropped;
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

Entries TakeEntries(const State& s) {
  Entries entries;
  for (const auto& [hash, list] : s.cellsByPattern) {
    if (hash < 0 || static_cast<std::size_t>(hash) >= s.patterns.size() || static_cast<std::size_t>(hash) >= kMaxEntries) continue;
    // Folded, as CellsForPattern folds the asked kinds (the standard patterns' stay as they are).
    entries.kinds[static_cast<std::size_t>(hash)] = s.patterns[static_cast<std::size_t>(hash)].kinds;
    PlacementFitIndex::FoldKinds(entries.kinds[static_cast<std::size_t>(hash)]);
    entries.mask |= std::uint32_t{1} << hash;
  }
  return entries;
}

// Records answers on the main thread: an evaluated cell not processed yet becomes processed
// and joins the list of every pattern that fits it.
class Recorder {
 public:
  explicit Recorder(State& s) : s_(s) {
    for (auto& [hash, list] : s.cellsByPattern) {
      if (hash >= 0 && static_cast<std::size_t>(hash) < kMaxEntries) lists_[static_cast<std::size_t>(hash)] = &list;
    }
  }
  void Record(HexCell cell, std::uint32_t answer) {
    if ((answer & kEvaluated) == 0 || !s_.processedCells.Insert(cell)) return;
    for (std::uint32_t bits = answer & ~kEvaluated; bits != 0; bits &= bits - 1) {
      std::vector<HexCell>* list = lists_[static_cast<std::size_t>(std::countr_zero(bits))];
      if (list != nullptr) list->push_back(cell);
    }
  }

 private:
  State& s_;
  std::array<std::vector<HexCell>*, kMaxEntries> lists_{};
};

// --- the fit job ---
//
// The area of a job is the given cells and the ring around them: each ring cell once (none of
// the given ones) in the order the given cells reach it, then each given cell once. A ring
// cell belongs to the first given cell next to it and is evaluated in that cell's batch, into
// that cell's slot for the direction, so that no worker waits for a list of the area. The
// last two steps record the answers in the area's order: each part of the given cells
// collects its fitting cells per entry and sets its cells' bits in the processed cells, then
// each entry's list takes the parts' cells in part order while one worker recounts the
// processed cells.

// The set-up once the given cells' index is laid: the processed cells' bitmap over the ring,
// the answers sized and the read table over the ring's neighbours. Returns the read step's
// units.
std::size_t PrepareAroundIndex(State& s) {
  const std::size_t n = s.jobGiven.size();
  const CellBox ring = s.givenIndex.Box().Grown(1);
  s.hadProcessed = !s.processedCells.Empty();
  s.processedCells.Cover(ring);
  s.outsideBitmap.store(false, std::memory_order_relaxed);
  s.answers.resize(n * kSlots);
  s.readCells = s.infoTable.Prepare(ring.Grown(1), n * kSlots);
  return s.placeUnits + (s.readCells + kReadBatchSize - 1) / kReadBatchSize;
}

// A schedule's set-up step (and a rebuild's whose index cannot be flat): the index of the
// given cells, then the rest.
std::size_t PrepareArea(State& s) {
  s.givenIndex.Build(s.jobGiven, s.jobGiven.size() * kSlots);
  s.placeUnits = 0;
  return PrepareAroundIndex(s);
}

// The rebuild's set-up after its tile scan: the active tiles' cells become the given cells in
// tile order. Where the index can be flat, the read step's first units place them, a scan part
// each; else they are gathered and indexed here.
std::size_t PrepareScannedArea(State& s, std::size_t parts) {
  std::size_t total = 0;
  CellBox box;
  for (std::size_t p = 0; p < parts; ++p) {
    State::ScanPart& part = s.scanParts[p];
    part.offset = total;
    total += part.taken;
    box = CellBox::Union(box, part.box);
  }
  s.jobGiven.resize(total);
  if (s.givenIndex.BeginFlat(box, total * kSlots)) {
    s.placeUnits = parts;
    return PrepareAroundIndex(s);
  }
  s.jobGiven.clear();
  for (std::size_t i = 0; i < s.tileCells.size(); ++i) {
    if (s.tileTaken[i] != 0) s.jobGiven.push_back(s.tileCells[i]);
  }
  return PrepareArea(s);
}

// The rebuild's tile scan for part p of the registry's tiles.
void ScanTiles(State& s, const HexGridRegistry::TileListView& tiles, std::size_t p) {
  State::ScanPart& part = s.scanParts[p];
  part = {};
  const std::size_t end = std::min(tiles.size(), (p + 1) * kTileBatchSize);
  for (std::size_t i = p * kTileBatchSize; i < end; ++i) {
    const HexTile* tile = tiles[i].Get();
    const bool taken = tile != nullptr && tile->IsActive();
    s.tileTaken[i] = taken ? 1 : 0;
    if (!taken) continue;
    const HexCell cell = tile->Cell();
    s.tileCells[i] = cell;
    ++part.taken;
    part.box.Add(cell);
  }
}

// A unit of the read step: a scan part's cells placed, or a run of the table's cells read.
void ReadUnit(State& s, std::size_t u) {
  if (u < s.placeUnits) {
    const State::ScanPart& part = s.scanParts[u];
    std::size_t at = part.offset;
    const std::size_t end = std::min(s.tileCells.size(), (u + 1) * kTileBatchSize);
    for (std::size_t i = u * kTileBatchSize; i < end; ++i) {
      if (s.tileTaken[i] == 0) continue;
      s.jobGiven[at] = s.tileCells[i];
      s.givenIndex.Place(s.tileCells[i], static_cast<std::int32_t>(at));
      ++at;
    }
    return;
  }
  const std::size_t begin = (u - s.placeUnits) * kReadBatchSize;
  const std::size_t end = std::min(s.readCells, begin + kReadBatchSize);
  for (std::size_t i = begin; i < end; ++i) s.infoTable.Fill(s.jobView, i);
}

// The evaluation step for given cell i: the cell itself at its first place in the list, and
// each ring cell next to it that no earlier given cell reaches.
void EvaluateGiven(State& s, std::size_t i) {
  const HexCell cell = s.jobGiven[i];
  const GivenIndex& index = s.givenIndex;
  const auto self = static_cast<std::int32_t>(i);
  std::uint32_t* slots = &s.answers[i * kSlots];
  const auto evaluate = [&](HexCell at) { return kInArea | EvaluateOn(s.jobView, &s.infoTable, s.jobEntries, at); };
  // The answers are not cleared between jobs: each evaluation clears its own slots first.
  std::fill(slots, slots + kSlots, 0);
  if (index.FirstIndex(cell) == self) slots[0] = evaluate(cell);
  const auto neighbours = cell.Neighbours();
  for (std::size_t j = 0; j < neighbours.size(); ++j) {
    const HexCell n = neighbours[j];
    if (index.FirstIndex(n) >= 0) continue;
    bool owned = true;
    for (const HexCell m : n.Neighbours()) {
      const std::int32_t first = index.FirstIndex(m);
      if (first >= 0 && first < self) {
        owned = false;
        break;
      }
    }
    if (owned) slots[1 + j] = evaluate(n);
  }
}

// The first recording step, for part c of the given cells: the part's cells that fit each
// entry, in the area's order (ring cells, then given cells), into the part's own lists.
void CollectPart(State& s, std::size_t c) {
  JobPart& part = s.parts[c];
  for (auto& list : part.ring) list.clear();
  for (auto& list : part.given) list.clear();
  const std::size_t n = s.jobGiven.size();
  const std::size_t begin = c * n / s.partCount;
  const std::size_t end = (c + 1) * n / s.partCount;
  // The area's cells also take their place in the processed cells' bitmap here (parts touch
  // few words in common, unlike the evaluation's batches).
  bool outside = false;
  const auto process = [&](HexCell cell, std::uint32_t answer) {
    if (!s.processedCells.SetInBitmap(cell, (answer & kEvaluated) != 0)) outside = true;
  };
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint32_t* slots = &s.answers[i * kSlots];
    for (std::size_t j = 1; j < kSlots; ++j) {
      if ((slots[j] & kInArea) == 0) continue;
      const HexCell cell = s.jobGiven[i].Neighbour(static_cast<HexDirection>(j - 1));
      process(cell, slots[j]);
      for (std::uint32_t bits = slots[j] & s.jobEntries.mask; bits != 0; bits &= bits - 1) {
        part.ring[static_cast<std::size_t>(std::countr_zero(bits))].push_back(cell);
      }
    }
  }
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint32_t answer = s.answers[i * kSlots];
    if ((answer & kInArea) == 0) continue;
    process(s.jobGiven[i], answer);
    for (std::uint32_t bits = answer & s.jobEntries.mask; bits != 0; bits &= bits - 1) {
      part.given[static_cast<std::size_t>(std::countr_zero(bits))].push_back(s.jobGiven[i]);
    }
  }
  if (outside) s.outsideBitmap.store(true, std::memory_order_relaxed);
}

// The second recording step for one entry's list: the area's cells that were listed are
// dropped, then the parts' cells join it, every part's ring cells first.
void RecordList(State& s, std::size_t entry, std::vector<HexCell>& list) {
  if (s.hadProcessed) std::erase_if(list, [&](HexCell cell) { return s.givenIndex.InArea(cell); });
  std::size_t added = 0;
  for (std::size_t c = 0; c < s.partCount; ++c) added += s.parts[c].ring[entry].size() + s.parts[c].given[entry].size();
  list.reserve(list.size() + added);
  for (std::size_t c = 0; c < s.partCount; ++c) list.insert(list.end(), s.parts[c].ring[entry].begin(), s.parts[c].ring[entry].end());
  for (std::size_t c = 0; c < s.partCount; ++c) list.insert(list.end(), s.parts[c].given[entry].begin(), s.parts[c].given[entry].end());
}

// The second recording step for the processed cells: the first one set the bitmap's cells;
// here the area's cells outside it (a board far larger than the bitmap) follow: the
// evaluated ones are processed, the others are not.
void RecordProcessed(State& s) {
  if (s.outsideBitmap.load(std::memory_order_relaxed)) {
    const std::size_t n = s.jobGiven.size();
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t k = 0; k < kSlots; ++k) {
        const std::uint32_t answer = s.answers[i * kSlots + k];
        if ((answer & kInArea) == 0) continue;
        const HexCell cell = k == 0 ? s.jobGiven[i] : s.jobGiven[i].Neighbour(static_cast<HexDirection>(k - 1));
        const bool evaluated = (answer & kEvaluated) != 0;
        if (!s.processedCells.SetInBitmap(cell, evaluated)) s.processedCells.SetOutsideBitmap(cell, evaluated);
      }
    }
  }
  s.processedCells.Recount();
}

// Schedules the fit job over s.jobGiven, after the steps given (the rebuild's tile scan of
// scanParts parts, whose cells the set-up step takes when there is one). cells: about how
// many given cells.
void StartJob(State& s, std::vector<engine::JobPhase> steps, std::size_t cells, std::size_t scanParts) {
  StandardPatterns();
  TakeLiveView(s.jobView);
  s.jobEntries = TakeEntries(s);
  s.jobLists.clear();
  for (auto& [hash, list] : s.cellsByPattern) {
    if (hash >= 0 && static_cast<std::size_t>(hash) < kMaxEntries) s.jobLists.emplace_back(static_cast<std::size_t>(hash), &list);
  }
  s.arrayHeld = true;
  State* job = &s;
  const std::size_t concurrency = std::max<std::size_t>(1, engine::JobSystem::Concurrency());
  const std::size_t batch = std::clamp<std::size_t>(cells / (4 * concurrency), 1, kMaxBatchSize);
  const bool scanned = !steps.empty();
  steps.push_back({[job, scanned, scanParts] { return scanned ? PrepareScannedArea(*job, scanParts) : PrepareArea(*job); },
                   1, [job](std::size_t u) { ReadUnit(*job, u); }});
  steps.push_back({[job] { return job->jobGiven.size(); }, batch, [job](std::size_t i) { EvaluateGiven(*job, i); }});
  steps.push_back({[job] {
                     // Parts of about 64 given cells, at most kMaxParts.
                     job->partCount = std::clamp<std::size_t>((job->jobGiven.size() + 63) / 64, 1, kMaxParts);
                     if (job->parts.size() < job->partCount) job->parts.resize(job->partCount);
                     return job->jobGiven.empty() ? std::size_t{0} : job->partCount;
                   },
                   1, [job](std::size_t c) { CollectPart(*job, c); }});
  steps.push_back({[job] { return job->jobGiven.empty() ? std::size_t{0} : job->jobLists.size() + 1; }, 1,
                   [job](std::size_t t) {
                     if (t < job->jobLists.size()) {
                       RecordList(*job, job->jobLists[t].first, *job->jobLists[t].second);
                     } else {
                       RecordProcessed(*job);
                     }
                   }});
  s.jobHandle = engine::JobSystem::SchedulePhases(std::move(steps), std::clamp<std::size_t>(cells / 4, 1, concurrency));
  PlacementFitIndex::ResultsReady().Raise();
}

// Releases the completed job's arrays; false when none was held.
bool ReleaseArray(State& s) {
  if (!s.arrayHeld) return false;
  s.arrayHeld = false;
  return true;
}

// Invalidate for a set of cells at once: the processed ones are forgotten and taken out of
// every list in one pass per list.
void InvalidateCells(State& s, const std::vector<HexCell>& cells, const CellBox& box) {
  if (s.processedCells.Empty()) return;
  s.dropped.Reset(box);
  bool any = false;
  for (const HexCell cell : cells) {
    if (s.processedCells.Erase(cell)) {
      s.dropped.Insert(cell);
      any = true;
    }
  }
  if (!any) return;
  for (auto& [hash, list] : s.cellsByPattern) {
    std::erase_if(list, [&](HexCell cell) { return s.dropped.Contains(cell); });
  }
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
  if (ReleaseArray(s)) s.resultsNotice = true;
}

void PlacementFitIndex::Rebuild() {
  CompletePending();
  State& s = S();
  s.ready = true;
  s.processedCells.Clear();
  const auto& patterns = StandardPatterns();
  // Every standard pattern gets an empty list (kept in place with its storage); entries of
  // no standard pattern go.
  std::erase_if(s.cellsByPattern, [&](const auto& entry) {
    return entry.first < 0 || static_cast<std::size_t>(entry.first) >= patterns.size();
  });
  for (auto& [hash, list] : s.cellsByPattern) list.clear();
  for (std::size_t i = 0; i < patterns.size(); ++i) s.cellsByPattern[static_cast<int>(i)];
  // The cells of the active registered tiles are found by the job's first step, each batch
  // scanning its own part of the tile list (every change of the list completes the job
  // first). Registered cells are distinct unless two tiles share one; the job takes each
  // cell once.
  const HexGridRegistry::TileListView tiles = HexGridRegistry::GetTiles();
  s.tileCells.resize(tiles.size());
  s.tileTaken.resize(tiles.size());
  const std::size_t parts = (tiles.size() + kTileBatchSize - 1) / kTileBatchSize;
  if (s.scanParts.size() < parts) s.scanParts.resize(parts);
  State* job = &s;
  std::vector<engine::JobPhase> steps;
  steps.push_back({[parts] { return parts; }, 1, [job, tiles](std::size_t p) { ScanTiles(*job, tiles, p); }});
  StartJob(s, std::move(steps), tiles.size(), parts);
}

void PlacementFitIndex::ScheduleForTiles(const std::vector<engine::Ref<HexTile>>& tiles, std::vector<HexCell> cells) {
  State& s = S();
  CellBox box;
  for (const HexCell cell : cells) box.Add(cell);
  const std::size_t given = cells.size();
  for (const auto& ref : tiles) {
    const HexTile* tile = ref.Get();
    if (tile == nullptr || !tile->IsActive()) continue;
    cells.push_back(tile->Cell());
    box.Add(tile->Cell());
  }
  // The given cells as they are, then each tile cell not listed yet.
  s.given.Reset(box);
  for (std::size_t i = 0; i < given; ++i) s.given.Insert(cells[i]);
  std::size_t kept = given;
  for (std::size_t i = given; i < cells.size(); ++i) {
    if (s.given.Insert(cells[i])) cells[kept++] = cells[i];
  }
  cells.resize(kept);
  Schedule(cells);
}

void PlacementFitIndex::Schedule(const std::vector<HexCell>& cells) {
  CompletePending();
  State& s = S();
  // The area: the ring around the cells (each cell once, none of the given ones), then the
  // given cells (each once), as HexTile::ExpandCells by one ring would list them; the job
  // works it out from an index over the cells instead of a list search, which a level
  // start's thousands of tiles would make quadratic.
  s.jobGiven.assign(cells.begin(), cells.end());
  StartJob(s, {}, cells.size(), 0);
}

void PlacementFitIndex::Invalidate(HexCell cell) {
  CompletePending();
  State& s = S();
  if (!s.processedCells.Erase(cell)) return;
  for (auto& [hash, list] : s.cellsByPattern) std::erase(list, cell);
}

void PlacementFitIndex::EvaluateCell(HexCell cell) {
  CompletePending();
  State& s = S();
  Recorder(s).Record(cell, EvaluateOn(LiveView(), nullptr, TakeEntries(s), cell));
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
  if (ReleaseArray(s) || s.resultsNotice) {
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
  State& s = S();
  std::vector<HexCell> cells{cell};
  CellBox box;
  box.Add(cell);
  for (const HexCell n : HexTile::NeighbourCellsOf(cell)) {
    cells.push_back(n);
    box.Add(n);
  }
  InvalidateCells(s, cells, box);
  const BoardView view = LiveView();
  const Entries entries = TakeEntries(s);
  Recorder recorder(s);
  for (const HexCell c : cells) recorder.Record(c, EvaluateOn(view, nullptr, entries, c));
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
  s.processedCells.Clear();
  s.cellsByPattern.clear();
  s.patterns.clear();
  s.patternsBuilt = false;
  s.ready = false;
  s.resultsNotice = false;
  s.none.clear();
  s.warned.clear();
}

}  // namespace gamecore

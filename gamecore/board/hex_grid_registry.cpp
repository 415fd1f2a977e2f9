// The board index: tile list with its cell index, object and marker tables, exports and the
// cell/world conversions.
#include "gamecore/board/hex_grid_registry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/presentation/render_effect_driver.h"

namespace gamecore {
namespace {

// Geometry constants, as stored (single precision).
constexpr float kWidthFactor = 1.73206f;
constexpr float kScale = 20.0f;
constexpr float kRowFactor = 0.75f;
constexpr float kHalfWidthShift = 17.320599f;
// Each bias is 1000 cells of world length (1000 * 30 for rows, 1000 * 34.6412 for columns). Added
// before truncation, it keeps coordinates down to about cell -1000 positive, so truncating toward
// zero rounds them the same way as positive ones; kIndexBias takes the 1000 off again.
constexpr float kRowBias = 30000.0f;
constexpr float kRowPitch = 30.0f;
constexpr float kColumnBias = 34641.2f;
constexpr float kColumnWidth = 34.641197f;
constexpr float kRoundingOffset = 0.5f;
constexpr int kIndexBias = 1000;

// Strength of the render effect that reveals a cleared cell.
constexpr float kRevealStrength = 35.0f;

// Truncation toward zero. Values an int cannot hold (and NaN) give the smallest int, as the
// hardware conversion does, instead of undefined behaviour.
int TruncateToInt(float value) {
  // Written as a negated range test because NaN fails both comparisons and must end up in the
  // early return too.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The bias subtraction wraps like the engine's unchecked int arithmetic.
int RemoveIndexBias(int value) { return static_cast<int>(static_cast<std::int64_t>(value) - kIndexBias); }

// A hash table keyed by cell that enumerates in slot order and reuses the most recently freed
// slot first, so replacing a cell's entry keeps its place in the enumeration.
template <class V>
class CellTable {
 public:
  // Leaves an empty slot behind instead of shifting the later ones, since index_ stores slot
  // numbers that have to stay valid.
  void Remove(HexCell cell) {
    auto it = index_.find(cell);
    if (it == index_.end()) return;
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
  }
  // The cell must have no entry yet: Add does not look for one, and a second entry would leave the
  // first in the enumeration with nothing in index_ leading to it. Callers remove first.
  void Add(HexCell cell, V value) {
    std::size_t slot;
    if (!free_.empty()) {
      // With cells A, B, C in slots 0, 1, 2, Remove(B) frees slot 1 and the next Add takes it, so
      // re-adding B enumerates A, B, C again.
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(cell, std::move(value));
    } else {
      slot = slots_.size();
      slots_.emplace_back(std::in_place, cell, std::move(value));
    }
    index_[cell] = slot;
  }
  // The pointer leads into the slot storage, so it holds only until the next Add, Remove or Clear.
  const V* Find(HexCell cell) const {
    auto it = index_.find(cell);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
  }
  template <class F>
  void ForEach(F&& fn) const {
    // The callback must not add to or clear this table, as that can reallocate or empty the vector
    // being walked.
    for (const auto& slot : slots_) {
      if (slot) fn(slot->first, slot->second);
    }
  }
  void Clear() {
    slots_.clear();
    // Old free slot numbers would point past the emptied slot list, so they have to go with it.
    free_.clear();
    index_.clear();
  }

 private:
  // An empty optional is a freed slot; its number is then in free_.
  std::vector<std::optional<std::pair<HexCell, V>>> slots_;
  std::vector<std::size_t> free_;
  std::unordered_map<HexCell, std::size_t, HexCellHash> index_;
};

struct IndexEntry {
  std::uint64_t sequence;  // registration order; the list is sorted by it
  engine::Ref<HexTile> tile;
};

struct State {
  // Readers (TileAt from the fit job's workers, many at once) share it; changes take it alone.
  std::shared_mutex lock;
  HexGridRegistry::TileList tiles;
  // Parallel to tiles: each entry's registration sequence (strictly increasing along the list).
  std::vector<std::uint64_t> sequences;
  // Cell -> the list entries on that cell, in list order.
  std::unordered_map<HexCell, std::vector<IndexEntry>, HexCellHash> cellIndex;
  // Grows with each registration and is not handed out again after a tile leaves, so a sequence
  // identifies one list entry until Reset.
  std::uint64_t nextSequence = 1;
  // Bumped on every change of the tile list, so iterations can tell they were disturbed.
  std::atomic<std::uint64_t> listVersion{0};

  CellTable<engine::Ref<BoardObject>> objects;
  CellTable<engine::Ref<engine::GameObject>> markers;
};

State& S() {
  static State state;
  return state;
}

// Inserts by sequence, not at the end, because a moved tile can be older than those already on the
// cell: entry 5 put into a bucket holding 2 and 7 gives 2, 5, 7. Lookups rely on this, taking
// front() as the earliest registered tile.
void IndexAdd(State& s, HexCell cell, IndexEntry entry) {
  auto& bucket = s.cellIndex[cell];
  auto at = std::upper_bound(bucket.begin(), bucket.end(), entry.sequence,
                             [](std::uint64_t seq, const IndexEntry& e) { return seq < e.sequence; });
  bucket.insert(at, std::move(entry));
}

// Matches the sequence, not the tile, because a tile registered twice has two entries and only one
// of them is to go.
void IndexRemove(State& s, HexCell cell, std::uint64_t sequence) {
  auto it = s.cellIndex.find(cell);
  if (it == s.cellIndex.end()) return;
  auto& bucket = it->second;
  bucket.erase(std::remove_if(bucket.begin(), bucket.end(),
                              [&](const IndexEntry& e) { return e.sequence == sequence; }),
               bucket.end());
  // No empty bucket stays in the map, which lets lookups call front() on a found bucket without
  // checking.
  if (bucket.empty()) s.cellIndex.erase(it);
}

void DestroyObject(engine::GameObject* object) {
  if (object == nullptr) return;
  if (auto* runtime = engine::Runtime::TryCurrent()) runtime->Destroy(object);
}

// Shows a live highlight group on the component's object and removes the toggle for good.
void RevealHighlightGroup(engine::Component* owner) {
  if (owner == nullptr) return;
  auto* toggle = owner->GetComponent<HighlightGroupToggle>();
  if (toggle == nullptr || !engine::IsAlive(toggle)) return;
  toggle->Show();
  if (auto* runtime = engine::Runtime::TryCurrent()) runtime->Destroy(toggle);
}

// An object without markers gives no list at all, not an empty one.
std::optional<std::vector<ObjectMarkerEntry>> CaptureMarkers(const engine::GameObject& object) {
  auto markers = object.GetComponents<MarkerBase>();
  if (markers.empty()) return std::nullopt;
  std::vector<ObjectMarkerEntry> entries;
  entries.reserve(markers.size());
  for (const MarkerBase* marker : markers) entries.push_back(marker->ToRecord());
  return entries;
}

}  // namespace

// --- tiles ---

void HexGridRegistry::TileListView::Iterator::Check() const {
#ifndef NDEBUG
  // The version was copied when the view was made; registering, unregistering, Clear and Reset
  // each raise the shared one, so any difference means the iterator may dangle.
  if (version_ != S().listVersion.load(std::memory_order_relaxed)) {
    throw TileListChanged("the registry's tile list changed while it was being iterated");
  }
#endif
}

// Does not check for duplicates: registering a tile again adds a second list entry with its own
// sequence. The fit job is completed before the lock is taken, because its workers read the index
// without locking.
void HexGridRegistry::RegisterTile(HexTile* tile) {
  if (tile == nullptr) return;
  PlacementFitIndex::CompletePending();
  State& s = S();
  std::lock_guard guard(s.lock);
  const std::uint64_t sequence = s.nextSequence++;
  s.tiles.emplace_back(tile);
  s.sequences.push_back(sequence);
  // Files the tile under the cell it reports now, so later cell changes must go through MoveTile
  // or lookups will miss it.
  IndexAdd(s, tile->Cell(), {sequence, engine::Ref<HexTile>(tile)});
  s.listVersion.fetch_add(1, std::memory_order_relaxed);
}

// Finds the tile by object id in a linear walk. The tile must still report the cell it is indexed
// under, since that cell selects the bucket to clean.
void HexGridRegistry::UnregisterTile(HexTile* tile) {
  if (tile == nullptr) return;
  PlacementFitIndex::CompletePending();
  State& s = S();
  std::lock_guard guard(s.lock);
  const engine::ObjectId id = tile->Id();
  for (std::size_t i = 0; i < s.tiles.size(); ++i) {
    if (s.tiles[i].Id() != id) continue;
    // Comes before the erasures because it needs sequences[i]; tiles and sequences then lose the
    // same position to stay parallel.
    IndexRemove(s, tile->Cell(), s.sequences[i]);
    s.tiles.erase(s.tiles.begin() + static_cast<std::ptrdiff_t>(i));
    s.sequences.erase(s.sequences.begin() + static_cast<std::ptrdiff_t>(i));
    s.listVersion.fetch_add(1, std::memory_order_relaxed);
    return;
  }
}

engine::Ref<HexTile> HexGridRegistry::TileAt(HexCell cell) {
  State& s = S();
  std::shared_lock guard(s.lock);
  auto it = s.cellIndex.find(cell);
  if (it == s.cellIndex.end()) return {};
  return it->second.front().tile;
}

engine::Ref<HexTile> HexGridRegistry::FrozenTileAt(HexCell cell) {
  const State& s = S();
  auto it = s.cellIndex.find(cell);
  if (it == s.cellIndex.end()) return {};
  return it->second.front().tile;
}

bool HexGridRegistry::IsCellFree(HexCell cell) { return !TileAt(cell).IsAlive(); }

bool HexGridRegistry::HasOtherTileAt(HexCell cell, const HexTile* except) {
  State& s = S();
  std::shared_lock guard(s.lock);
  auto it = s.cellIndex.find(cell);
  if (it == s.cellIndex.end()) return false;
  // Walks the whole bucket, since the first entry may be destroyed or be the excepted tile. With a
  // null except, any live tile counts.
  for (const IndexEntry& entry : it->second) {
    const HexTile* tile = entry.tile.Get();
    if (tile != nullptr && tile != except) return true;
  }
  return false;
}

// The lock covers only the making of the view. Walking it later takes no lock, which is why the
// current version travels with it.
HexGridRegistry::TileListView HexGridRegistry::GetTiles() {
  State& s = S();
  std::shared_lock guard(s.lock);
  return TileListView(&s.tiles, s.listVersion.load(std::memory_order_relaxed));
}

// Expects the tile to report its new cell already, with from as the old one. Entries keep their
// sequence and the tile list is untouched, so registration order stays and the list version is not
// raised: tiles may move during an iteration.
void HexGridRegistry::MoveTile(const HexTile& tile, HexCell from) {
  const HexCell cell = tile.Cell();
  if (from == cell) return;
  PlacementFitIndex::CompletePending();
  State& s = S();
  std::lock_guard guard(s.lock);
  auto it = s.cellIndex.find(from);
  if (it == s.cellIndex.end()) return;
  // Every list entry of a tile sits on the tile's current cell, so its entries are all in the
  // old cell's bucket.
  std::vector<IndexEntry> moving;
  auto& bucket = it->second;
  const engine::ObjectId id = tile.Id();
  for (auto e = bucket.begin(); e != bucket.end();) {
    if (e->tile.Id() == id) {
      moving.push_back(std::move(*e));
      e = bucket.erase(e);
    } else {
      ++e;
    }
  }
  // Has to precede the insertions below, which may rehash the map and invalidate the iterator.
  if (bucket.empty()) s.cellIndex.erase(it);
  for (auto& entry : moving) IndexAdd(s, cell, std::move(entry));
}

// --- objects and markers ---

void HexGridRegistry::SetObjectAt(HexCell cell, BoardObject* object) {
  PlacementFitIndex::CompletePending();
  State& s = S();
  s.objects.Remove(cell);
  s.objects.Add(cell, engine::Ref<BoardObject>(object));
  const engine::Ref<engine::GameObject>* marker = s.markers.Find(cell);
  if (marker == nullptr || !marker->IsAlive() || object == nullptr) return;
  auto* toggle = object->GetComponent<HighlightGroupToggle>();
  if (toggle != nullptr && engine::IsAlive(toggle)) toggle->Hide();
}

bool HexGridRegistry::RemoveObjectAt(HexCell cell) {
  PlacementFitIndex::CompletePending();
  State& s = S();
  if (s.objects.Find(cell) == nullptr) return false;
  s.objects.Remove(cell);
  return true;
}

engine::Ref<BoardObject> HexGridRegistry::ObjectAt(HexCell cell) {
  const auto* found = S().objects.Find(cell);
  return found == nullptr ? engine::Ref<BoardObject>() : *found;
}

// Asks for an entry, not a live object: one whose object was destroyed still counts until it is
// removed.
bool HexGridRegistry::HasObjectAt(HexCell cell) { return S().objects.Find(cell) != nullptr; }

std::vector<engine::Ref<BoardObject>> HexGridRegistry::GetObjects() {
  std::vector<engine::Ref<BoardObject>> result;
  S().objects.ForEach([&](HexCell, const engine::Ref<BoardObject>& object) { result.push_back(object); });
  return result;
}

void HexGridRegistry::SetMarkerAt(HexCell cell, engine::GameObject* marker) {
  State& s = S();
  if (const auto* old = s.markers.Find(cell)) {
    // The old marker is destroyed before its entry is removed, because old points into that entry.
    DestroyObject(old->Get());
    s.markers.Remove(cell);
  }
  s.markers.Add(cell, engine::Ref<engine::GameObject>(marker));
}

engine::Ref<engine::GameObject> HexGridRegistry::MarkerAt(HexCell cell) {
  const auto* found = S().markers.Find(cell);
  return found == nullptr ? engine::Ref<engine::GameObject>() : *found;
}

// Reveals a cell: plays the effect if it lies inside the map, shows the highlight groups of its
// object and tile, and destroys its marker. The object and tile stay registered.
void HexGridRegistry::ClearCell(HexCell cell, bool fixedEffect) {
  const engine::Vector3 position = CellToWorld(cell);
  // Without a map manager no level is loaded, and nothing counts as inside the map.
  const MapManager* map = MapManager::Instance();
  if (map != nullptr && map->IsInside(cell)) {
    if (fixedEffect) {
      RenderEffectDriver::TriggerFixed(position);
    } else {
      RenderEffectDriver::TriggerAt(position, kRevealStrength);
    }
  }
  RevealHighlightGroup(ObjectAt(cell).Get());
  RevealHighlightGroup(TileAt(cell).Get());
  State& s = S();
  if (const auto* marker = s.markers.Find(cell)) {
    DestroyObject(marker->Get());
    s.markers.Remove(cell);
  }
}

// Unlike Reset, this destroys the marker objects and lets the sequence counter run on.
void HexGridRegistry::Clear() {
  PlacementFitIndex::CompletePending();
  State& s = S();
  {
    // The lock is released before markers are destroyed, so destruction code that calls back into
    // the registry would not block on this non-recursive lock.
    std::lock_guard guard(s.lock);
    s.tiles.clear();
    s.sequences.clear();
    s.cellIndex.clear();
    s.listVersion.fetch_add(1, std::memory_order_relaxed);
  }
  s.objects.Clear();
  s.markers.ForEach([](HexCell, const engine::Ref<engine::GameObject>& marker) { DestroyObject(marker.Get()); });
  s.markers.Clear();
}

// --- exports ---

void HexGridRegistry::ExportObjects(std::vector<PlacedObjectRecord>& records) {
  // Records come in slot order and are appended to the list. The position is the cell the object
  // is filed under, not one read from the object.
  S().objects.ForEach([&](HexCell cell, const engine::Ref<BoardObject>& ref) {
    BoardObject* object = ref.Get();
    if (object == nullptr) return;  // a destroyed object counts as absent
    PlacedObjectRecord record;
    record.groupId = object->group ? object->group->id : 0;
    record.x = cell.x;
    record.y = cell.y;
    record.kind = object->kind;
    if (const auto* message = object->GetComponent<BoardObjectMessage>()) record.messageKey = message->messageKey;
    if (const auto* trigger = object->GetComponent<ProximityEventTrigger>()) record.trigger = trigger->GetState();
    record.markers = CaptureMarkers(object->GetGameObject());
    record.showIndicator = object->showIndicator;
    record.variant = object->variant;
    record.angle = object->GetTransform().Rotation().EulerAngles().y;
    records.push_back(std::move(record));
  });
}

void HexGridRegistry::ExportTiles(std::vector<TileSaveRecord>& records) {
  for (const engine::Ref<HexTile>& ref : GetTiles()) {
    const HexTile* tile = ref.Get();
    // Destroyed tiles still in the list and the held tile are left out of the save.
    if (tile == nullptr || HexTile::IsHeld(ref)) continue;
    records.push_back(HexTile::CaptureRecord(*tile));
  }
}

void HexGridRegistry::ExportMarkerCells(std::vector<HexCell>& cells) {
  // Lists each cell with a marker entry, even if the marker object itself is gone.
  S().markers.ForEach([&](HexCell cell, const engine::Ref<engine::GameObject>&) { cells.push_back(cell); });
}

void HexGridRegistry::ExportGroups(std::vector<GroupRecord>& groups) {
  for (const auto& group : BoardObjectGroup::Registry()) {
    if (!group->IsEmpty()) groups.push_back(group->ToRecord());
  }
}

// --- geometry ---

engine::Vector3 HexGridRegistry::CellToWorld(HexCell cell) {
  // The grouping of the float operations here and for z decides the rounding, so reordering them
  // can change the last bits. Cell (2, 1) gives x = 69.2824 + 17.3206 = 86.603 and z = 2 * 20 *
  // 0.75 = 30.
  float x = (static_cast<float>(cell.x) * kWidthFactor) * kScale;
  if (HexCell::IsOddRow(cell.y)) x = x + kHalfWidthShift;
  const float row = static_cast<float>(cell.y);
  const float z = ((row + row) * kScale) * kRowFactor;
  return {x, 0.0f, z};
}

void HexGridRegistry::WorldToCell(float x, float z, int& column, int& row) {
  // The row comes first because its parity decides the column shift. For z = 30: 30030 / 30 + 0.5
  // = 1001.5, cut to 1001, less 1000 is row 1. For x = 86.603 in that odd row: (34727.803 -
  // 17.3206) / 34.6412 + 0.5 is about 1002.5, which gives column 2.
  row = RemoveIndexBias(TruncateToInt((z + kRowBias) / kRowPitch + kRoundingOffset));
  float shifted = x + kColumnBias;
  if (HexCell::IsOddRow(row)) shifted = shifted + (-kHalfWidthShift);
  column = RemoveIndexBias(TruncateToInt(shifted / kColumnWidth + kRoundingOffset));
}

void HexGridRegistry::WorldToCellV(engine::Vector3 position, int& column, int& row) {
  WorldToCell(position.x, position.z, column, row);
}

HexCell HexGridRegistry::WorldToCellPacked(engine::Vector3 position) {
  HexCell cell;
  WorldToCell(position.x, position.z, cell.x, cell.y);
  return cell;
}

void HexGridRegistry::Reset() {
  PlacementFitIndex::CompletePending();
  State& s = S();
  std::lock_guard guard(s.lock);
  s.tiles.clear();
  s.sequences.clear();
  s.cellIndex.clear();
  // Restarting is possible because every entry carrying an old sequence was just dropped. The list
  // version is raised instead of restarted, so views made earlier still notice the change.
  s.nextSequence = 1;
  s.listVersion.fetch_add(1, std::memory_order_relaxed);
  s.objects.Clear();
  s.markers.Clear();
}

}  // namespace gamecore

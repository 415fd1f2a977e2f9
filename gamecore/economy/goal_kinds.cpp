// The goal kinds: their listeners, measures, previews, records, clones, icons and hint markers.
#include "gamecore/economy/goal_kinds.h"

#include <algorithm>
#include <unordered_set>

#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/unlockable_factory.h"

namespace gamecore {
namespace {

using TileListener = engine::Event<HexTile*>::Listener;
using Listener = engine::Event<>::Listener;

// Edge kinds are compared as plain integers below, so the enum value is converted once here.
constexpr std::int32_t kConnector = static_cast<std::int32_t>(EdgeKind::Connector);

const LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

// Answers false when there is no store or no current record, so edge goals then shift their values
// on placement as they do outside play mode 1.
bool InReducedMode() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr && record->layout.playMode == 1;
}

// Reads 0 when no level record is available; RoundsGoal takes both its starting point and its
// later measurements from this counter.
std::int32_t CurrentRounds() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr ? record->rounds : 0;
}

// Accepts null, so the placement listeners can pass the event's tile straight in and leave early
// on a false answer.
bool IsGroupKind(const HexTile* tile) { return tile != nullptr && (tile->kind == 1 || tile->kind == 2); }

// Compares by object identity. Callers pass a live tile: a null argument would match an entry
// whose tile is gone.
bool Contains(const TileList& list, const HexTile* tile) {
  return std::any_of(list.begin(), list.end(), [tile](const engine::Ref<HexTile>& t) { return t.Get() == tile; });
}

// The enum's numeric value is the index into the registry's icon table, so the table must follow
// the order of the enum.
engine::ui::Sprite* TypeIcon(gamecore::GoalType type) {
  const AssetRegistry* registry = AssetRegistry::Instance();
  return registry != nullptr ? registry->GoalTypeIcons[static_cast<std::size_t>(type)].Get() : nullptr;
}

// A pooled goal hint marker at the position, active; none without the registry's prefab.
void AddMarker(std::vector<engine::Ref<engine::GameObject>>& markers, engine::Vector3 position) {
  const AssetRegistry* registry = AssetRegistry::Instance();
  if (registry == nullptr || !registry->GoalHintMarkerPrefab.IsValid()) return;
  engine::GameObject* marker = PrefabPool::Spawn(registry->GoalHintMarkerPrefab);
  if (marker == nullptr) return;
  // The pooled marker is moved before it is activated, so it does not show up first at the place
  // where it stood before.
  marker->GetTransform().SetPosition(position);
  marker->SetActive(true);
  markers.emplace_back(marker);
}

// Markers on the tiles of a group list whose own committed list is longer than the owner's.
template <class Filter>
std::vector<engine::Ref<engine::GameObject>> LongerListMarkers(const HexTile& owner, const TileList* list, Filter keep) {
  // Committed lists belong to single tiles, and two tiles of one group can hold lists of different
  // length. With an owner list of 3, a tile whose list has 5 entries gets a marker and one with 3
  // does not. An owner with an empty list gets no markers, since otherwise each tile with a
  // non-empty list would pass as longer.
  std::vector<engine::Ref<engine::GameObject>> markers;
  const std::size_t ownLength = owner.groups.committedGroup.size();
  if (list == nullptr || ownLength == 0) return markers;
  for (const auto& ref : *list) {
    const HexTile* tile = ref.Get();
    if (tile == nullptr || tile->groups.committedGroup.size() <= ownLength || !keep(*tile)) continue;
    AddMarker(markers, tile->GetTransform().Position());
  }
  return markers;
}

}  // namespace

// --- EdgeGroupGoal ---

EdgeGroupGoal::EdgeGroupGoal(HexTile* tile, std::shared_ptr<UnlockableBase> r, std::int32_t req, std::int32_t st,
                             std::int32_t kind)
    : GoalBase(tile, std::move(r), req, st), edgeKind(kind) {}

// The test is symmetric: 6 matches 4 and 5 from either side, while 4 does not match 5 and 6 does
// not match 1.
bool EdgeGroupGoal::EdgeMatches(std::int32_t kind, std::int32_t k) {
  if (kind == k) return true;
  const bool network = k == 4 || k == 5;
  return (kind == 6 && network) || (k == 6 && (kind == 4 || kind == 5));
}

// Takes the maximum over the matching edges, not the sum: edges in networks of 4 and 7 members
// give 7. With withPreview the committed and the preview networks both compete, so the answer
// cannot drop below the committed one. Without a matching edge it is 0.
std::int32_t EdgeGroupGoal::LargestNetwork(HexTile& tile, std::int32_t k, bool withPreview) {
  std::size_t best = 0;
  for (const auto& ref : tile.edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr || !EdgeMatches(edge->kind, k)) continue;
    best = std::max(best, edge->GetNetworkMembers(k, false).size());
    if (withPreview) best = std::max(best, edge->GetNetworkMembers(k, true).size());
  }
  return static_cast<std::int32_t>(best);
}

// Narrower than EdgeMatches: an edge of kind 6 serves k 4 or 5, but an edge of kind 4 or 5 does
// not serve k 6. One open end, committed or preview, is enough to answer true.
bool EdgeGroupGoal::HasOpenNetwork(HexTile& tile, std::int32_t k) {
  for (const auto& ref : tile.edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) continue;
    if (!(edge->kind == k || (edge->kind == 6 && (k == 4 || k == 5)))) continue;
    if (edge->ChannelHasOpenEnd(k, false) || edge->ChannelHasOpenEnd(k, true)) return true;
  }
  return false;
}

void EdgeGroupGoal::Bind() {
  CountGoalCreated();
  // The listener refers to this object, so Unbind must run before the goal is destroyed, and it
  // must name the same method and object to find the entry again.
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&EdgeGroupGoal::OnTilePlaced>(this));
}

void EdgeGroupGoal::Unbind() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&EdgeGroupGoal::OnTilePlaced>(this));
}

void EdgeGroupGoal::OnTilePlaced(HexTile* placed) {
  HexTile* tile = owner.Get();
  // When the owner itself is placed, the network it lands in should not count as progress, so both
  // ends of the range move up by its size. With required 5, start 0 and a network of 3 they become
  // 8 and 3, which still leaves 5 to grow. In play mode 1 the required value stays as generated.
  if (tile != nullptr && placed == tile && !InReducedMode()) {
    const std::int32_t d = LargestNetwork(*tile, edgeKind, false);
    // The sum is formed in 64 bits and clamped afterwards, so a large required value cannot
    // overflow the 32-bit field.
    required = ClampToInt32(std::int64_t{required} + d);
    start = ClampToInt32(std::int64_t{start} + d);
  }
  Refresh();
}

void EdgeGroupGoal::Refresh() {
  // If the owner is gone the last value stays, but the check below still runs.
  if (HexTile* tile = owner.Get()) current = LargestNetwork(*tile, edgeKind, false);
  CheckOwner();  // an edge goal checks after every refresh: it may have expired
}

// Writes the preview measure into current without having the slot check it, so hovering a tile
// cannot complete or expire the goal from here. The next Refresh puts the committed value back.
std::int32_t EdgeGroupGoal::UpdatePreview() {
  if (HexTile* tile = owner.Get()) current = LargestNetwork(*tile, edgeKind, true);
  return current;
}

// Expiry needs a live, active owner without an open end left in a matching network. A goal on an
// inactive tile therefore does not expire, even if its networks are closed.
bool EdgeGroupGoal::IsExpired() const {
  HexTile* tile = owner.Get();
  return tile != nullptr && tile->IsActive() && !HasOpenNetwork(*tile, edgeKind);
}

engine::ui::Sprite* EdgeGroupGoal::GetIcon() const {
  const std::int32_t rewardId = reward != nullptr ? reward->Id() : 0;
  // Reward 13 has no single icon: its picture depends on the edge kind (row) and on targetMode
  // (column 1 for mode 1, otherwise 0). Other rewards, and a missing one as id 0, go through the
  // factory.
  if (rewardId != 13) return UnlockableFactory::IconOf(rewardId);
  const AssetRegistry* registry = AssetRegistry::Instance();
  if (registry == nullptr) return nullptr;
  std::size_t row = 0;
  switch (static_cast<EdgeKind>(edgeKind)) {
    case EdgeKind::Connector: row = 0; break;
    case EdgeKind::Network4: row = 1; break;
    case EdgeKind::Network5: row = 2; break;
    // The icon table has rows for three edge kinds, so another kind such as 6 must leave here
    // before it is used as an index.
    default: return nullptr;
  }
  return registry->EdgeGoalIcons[row][targetMode == 1 ? 1 : 0].Get();
}

engine::ui::Sprite* EdgeGroupGoal::GetRewardIcon() const {
  return UnlockableFactory::AltIconOf(reward != nullptr ? reward->Id() : 0);
}

GoalRecord EdgeGroupGoal::CaptureRecord() const {
  // The type is derived from edgeKind because GoalType() answers Network4Group for each edge kind
  // this class serves; saving that answer would lose which of the three types this goal is.
  return RecordAs(static_cast<std::int32_t>(EdgeGroupGoalType(static_cast<EdgeKind>(edgeKind))));
}

// The copy is not bound: it receives no placement events until its own Bind runs. The same holds
// for the Clone methods of the other kinds.
std::shared_ptr<GoalBase> EdgeGroupGoal::Clone() const {
  auto copy = std::make_shared<EdgeGroupGoal>(owner.Get(), reward, required, start, edgeKind);
  CopyTo(*copy);
  return copy;
}

// --- TileGroupCountGoal ---

TileGroupCountGoal::TileGroupCountGoal(HexTile* tile, std::shared_ptr<UnlockableBase> r, std::int32_t req)
    : GoalBase(tile, std::move(r), req, 0) {}

// Searches the lists of the whole registry rather than just the tile's own, because another tile's
// list may hold this tile and contain more kind-1 tiles. The answer's list points at that tile's
// list instead of copying it, so use it before the groups change.
ConnectorGroupAnswer TileGroupCountGoal::LargestConnectorGroup(const HexTile& tile, bool preview) {
  ConnectorGroupAnswer answer;
  bool found = false;
  for (const auto& ref : HexGridRegistry::GetTiles()) {
    HexTile* other = ref.Get();
    if (other == nullptr) continue;
    const TileList& list = other->GroupList(preview);
    if (list.empty() || !Contains(list, &tile)) continue;
    const auto c = static_cast<std::int32_t>(
        std::count_if(list.begin(), list.end(), [](const engine::Ref<HexTile>& t) { return t.Get() != nullptr && t->kind == 1; }));
    // The found flag lets a first list with a count of 0 be taken, so list is set even when the
    // group holds no kind-1 tile. On a tie the list met first stays.
    if (!found || c > answer.count) {
      answer.list = &list;
      answer.count = c;
      found = true;
    }
    // Reached only when the tile's own list contains the tile itself; otherwise own stays 0.
    if (other == &tile) answer.own = c;
  }
  return answer;
}

void TileGroupCountGoal::Bind() {
  CountGoalCreated();
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&TileGroupCountGoal::OnTilePlaced>(this));
}

void TileGroupCountGoal::Unbind() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&TileGroupCountGoal::OnTilePlaced>(this));
}

void TileGroupCountGoal::OnTilePlaced(HexTile* placed) {
  // Tiles of other kinds leave the goal as it is, without a new measurement or check.
  if (!IsGroupKind(placed)) return;
  const HexTile* tile = owner.Get();
  if (tile != nullptr && placed == tile) {
    // Both ends move by the count the owner lands in: with a count of 3, required 5 and start 0
    // become 8 and 3.
    const std::int32_t a = LargestConnectorGroup(*tile, false).count;
    required = ClampToInt32(std::int64_t{required} + a);
    start = ClampToInt32(std::int64_t{start} + a);
  }
  Refresh();
}

void TileGroupCountGoal::Refresh() {
  const HexTile* tile = owner.Get();
  // Unlike an edge goal, a goal whose owner is gone falls back to 0 here.
  SetCurrentAndCheck(tile != nullptr ? LargestConnectorGroup(*tile, false).count : 0);
}

std::int32_t TileGroupCountGoal::UpdatePreview() {
  const HexTile* tile = owner.Get();
  if (tile == nullptr) return current;
  const ConnectorGroupAnswer answer = LargestConnectorGroup(*tile, true);
  // A start of 0 marks a goal that has not been shifted yet, which keeps repeated previews from
  // adding the count again. With an own count of 2, required 5 becomes 7 and start 2, and the next
  // preview skips this step. An own count of 0 changes nothing and leaves the step open for a
  // later preview.
  if (start == 0) {
    start = ClampToInt32(std::int64_t{start} + answer.own);
    required = ClampToInt32(std::int64_t{required} + answer.own);
  }
  current = answer.count;
  return current;
}

engine::ui::Sprite* TileGroupCountGoal::GetIcon() const { return TypeIcon(gamecore::GoalType::TileGroupCount); }
GoalRecord TileGroupCountGoal::CaptureRecord() const { return RecordAs(4); }

std::vector<engine::Ref<engine::GameObject>> TileGroupCountGoal::HintMarkers() const {
  const HexTile* tile = owner.Get();
  if (tile == nullptr) return {};
  // Uses the committed list, not the preview one, and keeps kind-1 tiles because those are what
  // the goal counts.
  return LongerListMarkers(*tile, LargestConnectorGroup(*tile, false).list, [](const HexTile& t) { return t.kind == 1; });
}

std::shared_ptr<GoalBase> TileGroupCountGoal::Clone() const {
  auto copy = std::make_shared<TileGroupCountGoal>(owner.Get(), reward, required);
  CopyTo(*copy);
  return copy;
}

// --- PerkTierGoal ---

PerkTierGoal::PerkTierGoal(HexTile* tile, std::shared_ptr<UnlockableBase> r, std::int32_t req)
    : GoalBase(tile, std::move(r), req, 0) {
  // This kind is exact from construction on instead of through a bonus draw, which fits its
  // SupportsBonus answering false.
  SetExact(true);
}

std::int32_t PerkTierGoal::TierOf(const HexTile& tile) {
  const PerkBase* perk = tile.GetGameObject().GetComponentInChildren<PerkBase>(true);
  if (perk == nullptr) return 0;  // a restored type-5 goal on a tile that lost its perk
  // Thresholds are tested from the highest down, so the first one reached decides: 499 uses give
  // tier 3 and 500 give tier 4. Reordering the tests would let a low threshold hide the higher
  // ones.
  const std::int32_t uses = perk->useCount;
  if (uses >= 1000) return 5;
  if (uses >= 500) return 4;
  if (uses >= 200) return 3;
  if (uses >= 100) return 2;
  if (uses >= 50) return 1;
  return 0;
}

void PerkTierGoal::Bind() {
  CountGoalCreated();
  const HexTile* tile = owner.Get();
  PerkBase* perk = tile != nullptr ? tile->GetGameObject().GetComponentInChildren<PerkBase>(true) : nullptr;
  // The perk is remembered so that Unbind removes the listener from the very object it was added
  // to, even if the tile carries another perk by then. Without a perk the goal is bound but hears
  // no event.
  boundPerk_ = perk;
  if (perk != nullptr) perk->TierRaised.Add(Listener::Member<&PerkTierGoal::Refresh>(this));
}

void PerkTierGoal::Unbind() {
  // The reference may have lost its perk in the meantime; then there is nothing to remove the
  // listener from.
  if (PerkBase* perk = boundPerk_.Get()) perk->TierRaised.Remove(Listener::Member<&PerkTierGoal::Refresh>(this));
  boundPerk_ = nullptr;
}

void PerkTierGoal::Refresh() {
  const HexTile* tile = owner.Get();
  SetCurrentAndCheck(tile != nullptr ? TierOf(*tile) : 0);
}

std::int32_t PerkTierGoal::UpdatePreview() {
  if (const HexTile* tile = owner.Get()) current = TierOf(*tile);
  return current;
}

engine::ui::Sprite* PerkTierGoal::GetIcon() const { return TypeIcon(gamecore::GoalType::PerkTier); }
GoalRecord PerkTierGoal::CaptureRecord() const { return RecordAs(5); }

std::vector<engine::Ref<engine::GameObject>> PerkTierGoal::HintMarkers() const {
  const HexTile* tile = owner.Get();
  if (tile == nullptr) return {};
  // Starts from the same list as the kind-1 count goal but keeps just the tiles whose feature is
  // switched on. A missing list gives no markers.
  return LongerListMarkers(*tile, TileGroupCountGoal::LargestConnectorGroup(*tile, false).list, [](const HexTile& t) {
    const TileFeature* feature = t.GetComponent<TileFeature>();
    return t.kind == 1 && feature != nullptr && feature->IsSwitchedOn();
  });
}

std::shared_ptr<GoalBase> PerkTierGoal::Clone() const {
  auto copy = std::make_shared<PerkTierGoal>(owner.Get(), reward, required);
  CopyTo(*copy);
  return copy;
}

// --- TileGroupSizeGoal ---

TileGroupSizeGoal::TileGroupSizeGoal(HexTile* tile, std::shared_ptr<UnlockableBase> r, std::int32_t req,
                                     std::int32_t st)
    : GoalBase(tile, std::move(r), req, st) {}

GroupSizeAnswer TileGroupSizeGoal::LargestGroup(const HexTile& tile, bool preview) {
  GroupSizeAnswer answer;
  for (const auto& ref : HexGridRegistry::GetTiles()) {
    HexTile* other = ref.Get();
    // Tiles without a connector edge are left out as list holders, though they still count as
    // entries in the list of another tile.
    if (other == nullptr || other->CountEdgesOfKind(kConnector) < 1) continue;
    const TileList& list = other->GroupList(preview);
    if (list.empty() || !Contains(list, &tile)) continue;
    // Size is the length of the list, whatever the kinds of its tiles: a list of two kind-1 and
    // three kind-2 tiles gives 5 here, where LargestConnectorGroup counts 2.
    const auto size = static_cast<std::int32_t>(list.size());
    if (answer.list == nullptr || size > answer.size) {
      answer.list = &list;
      answer.size = size;
    }
  }
  return answer;
}

void TileGroupSizeGoal::Bind() {
  CountGoalCreated();
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&TileGroupSizeGoal::OnTilePlaced>(this));
}

void TileGroupSizeGoal::Unbind() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&TileGroupSizeGoal::OnTilePlaced>(this));
}

void TileGroupSizeGoal::OnTilePlaced(HexTile* placed) {
  if (!IsGroupKind(placed)) return;
  const HexTile* tile = owner.Get();
  if (tile != nullptr && placed == tile) {
    // Measures the owner's own committed list, not the largest list holding it as Refresh does. An
    // empty list leaves required and start untouched.
    const auto n = static_cast<std::int32_t>(tile->groups.committedGroup.size());
    if (n >= 1) {
      required = ClampToInt32(std::int64_t{required} + n);
      start = n;
    }
  }
  Refresh();
}

void TileGroupSizeGoal::Refresh() {
  const HexTile* tile = owner.Get();
  SetCurrentAndCheck(tile != nullptr ? LargestGroup(*tile, false).size : 0);
}

std::int32_t TileGroupSizeGoal::UpdatePreview() {
  const HexTile* tile = owner.Get();
  if (tile == nullptr) return current;
  const auto n = static_cast<std::int32_t>(tile->groups.previewGroup.size());
  required = ClampToInt32(std::int64_t{required} + n);
  start = n;
  current = LargestGroup(*tile, true).size;
  return current;
}

engine::ui::Sprite* TileGroupSizeGoal::GetIcon() const { return TypeIcon(gamecore::GoalType::TileGroupSize); }
GoalRecord TileGroupSizeGoal::CaptureRecord() const { return RecordAs(6); }

std::vector<engine::Ref<engine::GameObject>> TileGroupSizeGoal::HintMarkers() const {
  const HexTile* tile = owner.Get();
  if (tile == nullptr) return {};
  return LongerListMarkers(*tile, LargestGroup(*tile, false).list, [](const HexTile&) { return true; });
}

std::shared_ptr<GoalBase> TileGroupSizeGoal::Clone() const {
  auto copy = std::make_shared<TileGroupSizeGoal>(owner.Get(), reward, required, start);
  CopyTo(*copy);
  // Takes the starting size back out of the copy: required 12 with start 4 becomes 8 with start 0,
  // so the copy can be shifted afresh for the group it lands in. This must follow CopyTo, so that
  // copying cannot put the shifted values back.
  copy->required = ClampToInt32(std::int64_t{copy->required} - copy->start);
  copy->start = 0;
  return copy;
}

// --- SurroundGoal ---

SurroundGoal::SurroundGoal(HexTile* tile, std::shared_ptr<UnlockableBase> r, std::int32_t req)
    : GoalBase(tile, std::move(r), req, 0) {
  SetExact(true);
}

// Adds two passes: edges that face a live tile, then neighbour cells that are closed without one.
// Four neighbouring tiles, one closing object and one cell beyond the map give 6, the value of
// kRequired.
std::int32_t SurroundGoal::CountClosedSides(HexTile& tile) {
  std::int32_t n = 0;
  for (const auto& ref : tile.edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) continue;
    const std::optional<HexCell> facing = edge->GetFacingCell();
    if (facing && HexGridRegistry::TileAt(*facing).Get() != nullptr) ++n;
  }
  const MapManager* map = MapManager::Instance();
  for (const HexCell cell : tile.GetNeighbourCells()) {
    BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
    // The else-if counts a cell once even when it holds a closing object and also lies outside the
    // map. Without a map manager the outside test is skipped and such cells stay open.
    if (object != nullptr && object->ClosesOpenSide()) {
      ++n;
    } else if (map != nullptr && !map->IsInside(cell)) {
      ++n;
    }
  }
  return n;
}

void SurroundGoal::Bind() {
  CountGoalCreated();
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&SurroundGoal::OnTilePlaced>(this));
}

void SurroundGoal::Unbind() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&SurroundGoal::OnTilePlaced>(this));
}

// Reacts to a tile of whatever kind, unlike the group goals, because the first pass of
// CountClosedSides does not look at the neighbour's kind.
void SurroundGoal::OnTilePlaced(HexTile* /*placed*/) { Refresh(); }

void SurroundGoal::Refresh() {
  HexTile* tile = owner.Get();
  // An inactive owner is neither measured nor checked, so the goal cannot be decided before its
  // tile is active. UpdatePreview has no such test and can measure the tile while it is still
  // being positioned.
  if (tile == nullptr || !tile->IsActive()) return;
  SetCurrentAndCheck(CountClosedSides(*tile));
}

std::int32_t SurroundGoal::UpdatePreview() {
  if (HexTile* tile = owner.Get()) current = CountClosedSides(*tile);
  return current;
}

engine::ui::Sprite* SurroundGoal::GetIcon() const { return TypeIcon(gamecore::GoalType::Surround); }
GoalRecord SurroundGoal::CaptureRecord() const { return RecordAs(7); }

std::vector<engine::Ref<engine::GameObject>> SurroundGoal::HintMarkers() const {
  std::vector<engine::Ref<engine::GameObject>> markers;
  HexTile* tile = owner.Get();
  if (tile == nullptr) return markers;
  for (const auto& ref : tile->edges) {
    TileEdge* edge = ref.Get();
    const std::optional<HexCell> facing = edge != nullptr ? edge->GetFacingCell() : std::nullopt;
    if (!facing) continue;
    if (const HexTile* other = HexGridRegistry::TileAt(*facing).Get()) AddMarker(markers, other->GetTransform().Position());
  }
  // Mirrors the second pass of CountClosedSides, except that cells outside the map get no marker
  // although they count as closed.
  for (const HexCell cell : tile->GetNeighbourCells()) {
    BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
    if (object != nullptr && object->ClosesOpenSide()) AddMarker(markers, HexGridRegistry::CellToWorld(cell));
  }
  return markers;
}

std::shared_ptr<GoalBase> SurroundGoal::Clone() const {
  auto copy = std::make_shared<SurroundGoal>(owner.Get(), reward, required);
  CopyTo(*copy);
  return copy;
}

// --- RoundsGoal ---

RoundsGoal::RoundsGoal(HexTile* tile, std::shared_ptr<UnlockableBase> r, std::int32_t req)
    : GoalBase(tile, std::move(r), req, 0), startRounds(CurrentRounds()) {
  SetExact(true);
}

// Progress is a difference of counters: at round 17 with startRounds 12 it is 5. Moving
// startRounds to the present is therefore all it takes to restart the count.
std::int32_t RoundsGoal::Measure() const { return ClampToInt32(std::int64_t{CurrentRounds()} - startRounds); }

void RoundsGoal::Bind() {
  CountGoalCreated();
  // The two events have separate jobs: a placement may restart the count, and the end of a turn
  // measures and checks it. The session is remembered so that Unbind detaches from the same one.
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&RoundsGoal::OnTilePlaced>(this));
  SessionController* session = SessionController::Instance();
  boundSession_ = session;
  if (session != nullptr) session->TurnEnded.Add(Listener::Member<&RoundsGoal::Refresh>(this));
}

void RoundsGoal::Unbind() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&RoundsGoal::OnTilePlaced>(this));
  if (SessionController* session = boundSession_.Get()) session->TurnEnded.Remove(Listener::Member<&RoundsGoal::Refresh>(this));
  boundSession_ = nullptr;
}

void RoundsGoal::OnTilePlaced(HexTile* placed) {
  if (!IsGroupKind(placed)) return;
  const HexTile* tile = owner.Get();
  // With an active owner the count restarts only if the placed tile has a connector edge and its
  // committed group contains the owner. While the owner is inactive or gone, a placed tile of kind
  // 1 or 2 restarts it without those tests, so rounds before the owner is active do not add up.
  if (tile != nullptr && tile->IsActive()) {
    if (placed->CountEdgesOfKind(kConnector) < 1) return;
    const TileList& group = placed->groups.committedGroup;
    if (group.empty() || !Contains(group, tile)) return;
  }
  // current is not updated here; the restart shows at the next Refresh or preview.
  startRounds = CurrentRounds();
}

void RoundsGoal::Refresh() { SetCurrentAndCheck(Measure()); }

std::int32_t RoundsGoal::UpdatePreview() {
  current = Measure();
  return current;
}

engine::ui::Sprite* RoundsGoal::GetIcon() const { return TypeIcon(gamecore::GoalType::Rounds); }

GoalRecord RoundsGoal::CaptureRecord() const {
  GoalRecord record = RecordAs(8);
  // startRounds belongs to this class, so it is added to the common record; a restored goal needs
  // it to go on counting from the same round.
  record.startRounds = startRounds;
  return record;
}

// Marks the empty cells where a tile could join the owner's group: it walks from the owner's
// connector edges to their network members, then to those members' connector sides that face no
// tile.
std::vector<engine::Ref<engine::GameObject>> RoundsGoal::HintMarkers() const {
  std::vector<engine::Ref<engine::GameObject>> markers;
  HexTile* tile = owner.Get();
  if (tile == nullptr) return markers;
  // Sides of different tiles can face the same empty cell, and a member tile can be reached
  // through several edges. Keying on the packed cell gives one marker per cell.
  std::unordered_set<std::uint64_t> marked;
  for (const auto& ref : tile->edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr || edge->kind != kConnector) continue;
    for (const auto& memberRef : edge->kind1Members) {
      TileEdge* member = memberRef.Get();
      HexTile* memberTile = member != nullptr ? member->GetTile() : nullptr;
      if (memberTile == nullptr) continue;
      const TileList& group = memberTile->groups.committedGroup;
      // Being in the edge network is not enough: the member's own committed group must hold the
      // owner, the same condition under which OnTilePlaced restarts the count for an active owner.
      if (group.empty() || !Contains(group, tile)) continue;
      for (const auto& sideRef : memberTile->edges) {
        TileEdge* side = sideRef.Get();
        if (side == nullptr || side->kind != kConnector || side->GetFacingTile() != nullptr) continue;
        const std::optional<HexCell> cell = side->GetFacingCell();
        if (!cell || !marked.insert(cell->Packed()).second) continue;
        AddMarker(markers, HexGridRegistry::CellToWorld(*cell));
      }
    }
  }
  return markers;
}

std::shared_ptr<GoalBase> RoundsGoal::Clone() const {
  auto copy = std::make_shared<RoundsGoal>(owner.Get(), reward, required);
  CopyTo(*copy);
  // The constructor has just set the copy's start to the present round. Without this line a goal
  // begun at round 12 and cloned at round 17 would measure 0 instead of 5.
  copy->startRounds = startRounds;
  return copy;
}

// --- ConnectEdgesGoal ---

ConnectEdgesGoal::ConnectEdgesGoal(HexTile* tile, std::shared_ptr<UnlockableBase> r, std::int32_t req)
    : GoalBase(tile, std::move(r), req, 0) {
  SetExact(true);
}

// Counts connector sides with a tile opposite, so the result cannot exceed the tile's number of
// connector edges; a side facing an empty cell adds nothing.
std::int32_t ConnectEdgesGoal::CountConnected(HexTile& tile) {
  std::int32_t n = 0;
  for (const auto& ref : tile.edges) {
    TileEdge* edge = ref.Get();
    if (edge != nullptr && edge->kind == kConnector && edge->GetFacingTile() != nullptr) ++n;
  }
  return n;
}

void ConnectEdgesGoal::Bind() {
  CountGoalCreated();
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&ConnectEdgesGoal::OnTilePlaced>(this));
}

void ConnectEdgesGoal::Unbind() {
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&ConnectEdgesGoal::OnTilePlaced>(this));
}

void ConnectEdgesGoal::OnTilePlaced(HexTile* placed) {
  // Placements of other kinds cause no new measurement.
  if (IsGroupKind(placed)) Refresh();
}

void ConnectEdgesGoal::Refresh() {
  HexTile* tile = owner.Get();
  SetCurrentAndCheck(tile != nullptr ? CountConnected(*tile) : 0);
}

std::int32_t ConnectEdgesGoal::UpdatePreview() {
  // There is no separate preview state: the same count is used as in Refresh, but without the
  // check by the slot.
  if (HexTile* tile = owner.Get()) current = CountConnected(*tile);
  return current;
}

engine::ui::Sprite* ConnectEdgesGoal::GetIcon() const { return TypeIcon(gamecore::GoalType::ConnectEdges); }
GoalRecord ConnectEdgesGoal::CaptureRecord() const { return RecordAs(9); }

std::vector<engine::Ref<engine::GameObject>> ConnectEdgesGoal::HintMarkers() const {
  std::vector<engine::Ref<engine::GameObject>> markers;
  HexTile* tile = owner.Get();
  if (tile == nullptr) return markers;
  for (const auto& ref : tile->edges) {
    TileEdge* edge = ref.Get();
    // Applies the same conditions as CountConnected, so the markers stand on the tiles that
    // already count, not on the sides still open.
    if (edge == nullptr || edge->kind != kConnector) continue;
    if (const HexTile* facing = edge->GetFacingTile()) AddMarker(markers, facing->GetTransform().Position());
  }
  return markers;
}

std::shared_ptr<GoalBase> ConnectEdgesGoal::Clone() const {
  auto copy = std::make_shared<ConnectEdgesGoal>(owner.Get(), reward, required);
  CopyTo(*copy);
  return copy;
}

}  // namespace gamecore

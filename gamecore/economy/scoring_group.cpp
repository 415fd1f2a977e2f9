// ScoringGroup: the list of groups, membership, levels, their payout and the upgrade-point pool.
#include "gamecore/economy/scoring_group.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Sides joining a group drive everything here: a new member may raise the group's level, the
// raised level is celebrated, and the difference between reached and paid levels goes to the score
// ledger. Groups live in one shared list, which the upgrade-point pool sums and the session
// snapshot reads. Destroyed members are dropped lazily from the front, so the code prunes before
// it counts or sums. A flag held during a restore lets levels count as paid without reaching the
// ledger; it has to be cleared when relinking ends.
std::vector<std::shared_ptr<ScoringGroup>>& Groups() {
  static std::vector<std::shared_ptr<ScoringGroup>> groups;
  return groups;
}

// A restored board without saved group levels is being linked again: what it reaches is paid.
bool& RestoredLevelsCountAsPaid() {
  static bool flag = false;
  return flag;
}

// While every host refreshes its indicators, the pool is worked out once, on the first host
// that asks: refreshing indicators changes no group, level or spent point. Null outside.
std::optional<std::int32_t>*& PointsDuringRefresh() {
  static std::optional<std::int32_t>* points = nullptr;
  return points;
}

// Erasing the entry can release the last reference and destroy the group, so a caller passing
// itself must not touch its own fields afterwards.
void Unregister(const ScoringGroup* group) {
  auto& groups = Groups();
  groups.erase(std::remove_if(groups.begin(), groups.end(),
                              [group](const std::shared_ptr<ScoringGroup>& g) { return g.get() == group; }),
               groups.end());
}

// The level is played as a level: not the reduced deck mode, not the level editor.
bool CelebrationAllowed() {
  // A missing store, record or session does not block the celebration.
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (record != nullptr && record->layout.playMode == 1) return false;
  const SessionController* session = SessionController::Instance();
  return session == nullptr || !session->IsEditing();
}

HexTile* TileOf(const engine::Ref<Kind5Edge>& edge) {
  Kind5Edge* e = edge.Get();
  return e != nullptr ? e->GetTile() : nullptr;
}

void SpawnMarker(engine::PrefabRef prefab, const HexTile& tile) {
  if (!prefab.IsValid()) return;
  engine::GameObject* copy = PrefabPool::Spawn(prefab);
  if (copy == nullptr) return;
  // Placed before activation, so the copy never shows at its former position.
  copy->GetTransform().SetPosition(tile.GetGameObject().GetTransform().Position());
  copy->SetActive(true);
}

}  // namespace

std::shared_ptr<ScoringGroup> ScoringGroup::Create() {
  // The constructor is private, which rules out make_shared. Shared ownership must exist before
  // AddMember, because shared_from_this needs it.
  std::shared_ptr<ScoringGroup> group(new ScoringGroup());
  Groups().push_back(group);
  return group;
}

const std::vector<std::shared_ptr<ScoringGroup>>& ScoringGroup::All() { return Groups(); }

void ScoringGroup::AddMember(Kind5Edge& edge) {
  members.emplace_back(&edge);
  edge.group = shared_from_this();
  // The edge is already in the list, so it counts towards the level, and the level is settled
  // before the payout compares it with awardedLevels.
  UpdateLevel();
  PayOwedLevels();
}

void ScoringGroup::RemoveMember(Kind5Edge& edge) {
  const auto it = std::find_if(members.begin(), members.end(),
                               [&edge](const engine::Ref<Kind5Edge>& m) { return m.Id() == edge.Id(); });
  // Neither level nor awardedLevels drops with the member, so a group that shrinks from 10 to 9
  // and grows back to 10 is not celebrated or paid again.
  if (it != members.end()) members.erase(it);
  if (members.empty()) Unregister(this);
}

void ScoringGroup::UpdateLevel() {
  // Pruning may drop this group from the list; keep it alive for the rest of the step.
  const std::shared_ptr<ScoringGroup> self = shared_from_this();
  PruneDead();
  // Whole division: 9 members give 0, 10 give 1, 29 give 2. A destroyed member behind a live one
  // is still counted, since pruning stops at the first live one.
  const std::int32_t reached = static_cast<std::int32_t>(members.size()) / kMembersPerLevel;
  if (level >= reached) return;
  // Stored before the tests below, so a level reached on an inactive tile is kept but gets no
  // later celebration. A jump of several levels is celebrated once.
  level = reached;
  HexTile* first = members.empty() ? nullptr : TileOf(members.front());
  if (first == nullptr || !first->IsActive() || !CelebrationAllowed()) return;
  Celebrate();
}

void ScoringGroup::Celebrate() {
  std::unordered_set<const HexTile*> marked;
  const AssetRegistry* assets = AssetRegistry::Instance();
  const PlacementController* placement = PlacementController::Instance();
  if (const HexTile* held = placement != nullptr ? placement->HeldTile.Get() : nullptr) {
    if (assets != nullptr) SpawnMarker(assets->LevelUpMarkerPrefab, *held);
    // The held tile has its own marker; entering it here keeps the loop from giving it a second
    // one. The set also limits a tile with several member sides to one marker.
    marked.insert(held);
  }
  for (const engine::Ref<Kind5Edge>& member : members) {
    const HexTile* tile = TileOf(member);
    if (tile == nullptr || !marked.insert(tile).second) continue;
    if (assets != nullptr) SpawnMarker(assets->MemberLevelUpMarkerPrefab, *tile);
  }
  SfxPool* pool = SfxPool::Instance();
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool != nullptr && hub != nullptr) pool->Play2D(hub->groupLevelRaised);
  // The raised level changes the pool, so the hosts must look at it again.
  RefreshAllHostIndicators();
  GameplayEventHub::GroupLevelRaised().Raise();
}

void ScoringGroup::PayOwedLevels() {
  // Leaving early loses nothing: the debt stays as level minus awardedLevels and is tried again
  // when the next member joins.
  if (MapManager::IsBusy() || members.empty()) return;
  Kind5Edge* first = members.front().Get();
  if (first == nullptr || first->GetNetworkMembers(ToInt(EdgeKind::Both), false).empty()) return;
  if (level == awardedLevels) return;
  // With level 3 and 1 already paid, the ledger gets 2. During a relink nothing is sent, yet
  // awardedLevels still moves up, so those levels are not paid later.
  if (!RestoredLevelsCountAsPaid()) ScoreLedger::AddNetworkLevels(level - awardedLevels);
  awardedLevels = level;
}

std::vector<ScoringGroupRecord> ScoringGroup::CaptureLevels() {
  std::vector<ScoringGroupRecord> records;
  const PlacementController* placement = PlacementController::Instance();
  const HexTile* held = placement != nullptr ? placement->HeldTile.Get() : nullptr;
  for (const std::shared_ptr<ScoringGroup>& group : Groups()) {
    if (group == nullptr || group->level <= 0) continue;
    for (const engine::Ref<Kind5Edge>& member : group->members) {
      const Kind5Edge* edge = member.Get();
      const HexTile* tile = TileOf(member);
      // A member that cannot be named by a board cell is passed over and the next one tried; a
      // group with no usable member gets no record.
      if (edge == nullptr || tile == nullptr || tile == held) continue;
      const auto side = std::find_if(tile->edges.begin(), tile->edges.end(),
                                     [edge](const engine::Ref<TileEdge>& e) { return e.Id() == edge->Id(); });
      if (side == tile->edges.end()) continue;
      records.push_back(ScoringGroupRecord{tile->X(), tile->Y(), static_cast<std::int32_t>(side - tile->edges.begin()),
                                           group->level, group->awardedLevels});
      // One member is enough to find the group again.
      break;
    }
  }
  return records;
}

void ScoringGroup::RestoreLevels(const std::optional<std::vector<ScoringGroupRecord>>& records) {
  if (!records) {
    // Only a board with tiles is linked again (and ends the relink).
    RestoredLevelsCountAsPaid() = !HexGridRegistry::GetTiles().empty();
    return;
  }
  RestoredLevelsCountAsPaid() = false;
  for (const ScoringGroupRecord& record : *records) {
    const HexTile* tile = HexGridRegistry::TileAt(HexCell{record.x, record.y}).Get();
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (tile == nullptr || record.side < 0 || static_cast<std::size_t>(record.side) >= tile->edges.size()) continue;
    auto* edge = dynamic_cast<Kind5Edge*>(tile->edges[static_cast<std::size_t>(record.side)].Get());
    if (edge == nullptr || edge->group == nullptr) continue;
    // Two records can lead to the same group: levels 2 and 3 leave 3. Setting the field directly
    // skips the celebration, and UpdateLevel then stays quiet until the members exceed this level.
    edge->group->level = std::max(edge->group->level, record.level);
    edge->group->awardedLevels = std::max(edge->group->awardedLevels, record.awardedLevels);
  }
}

void ScoringGroup::EndRestoredRelink() { RestoredLevelsCountAsPaid() = false; }

// Keeps the front member live, because the group's tile and network are looked up through it.
void ScoringGroup::DropDeadFront() {
  while (!members.empty() && !members.front().IsAlive()) members.erase(members.begin());
}

bool ScoringGroup::IsActive() {
  DropDeadFront();
  const HexTile* tile = members.empty() ? nullptr : TileOf(members.front());
  return tile != nullptr && tile->IsActive();
}

std::int32_t ScoringGroup::AvailableUpgradePoints() {
  std::optional<std::int32_t>* known = PointsDuringRefresh();
  // Later hosts in the same refresh reuse the first host's sum.
  if (known != nullptr && known->has_value()) return **known;
  PruneDead();
  std::int32_t sum = 0;
  // IsActive drops dead members only: the list of groups stays as it is.
  const auto& groups = Groups();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // Groups at levels 2 and 1 with 4 points spent give -1; the result is not clamped.
    if (groups[i]->IsActive()) sum += groups[i]->level;
  }
  for (const engine::Ref<UpgradeHost>& host : UpgradeHost::HostRegistry()) {
    if (const UpgradeHost* h = host.Get()) sum -= h->SpentPoints();
  }
  if (known != nullptr) *known = sum;
  return sum;
}

void ScoringGroup::RefreshAllHostIndicators() {
  std::optional<std::int32_t> points;
  // Puts the previous pointer back on every exit, so none is left to the local sum and a nested
  // refresh does not disturb the outer one.
  struct Scope {
    std::optional<std::int32_t>* outer;
    ~Scope() { PointsDuringRefresh() = outer; }
  } scope{PointsDuringRefresh()};
  PointsDuringRefresh() = &points;
  // Iterates over a copy, so a host that registers or leaves during the refresh cannot invalidate
  // the loop.
  for (const engine::Ref<UpgradeHost>& host : std::vector<engine::Ref<UpgradeHost>>(UpgradeHost::HostRegistry())) {
    if (UpgradeHost* h = host.Get()) h->RefreshIndicators();
  }
}

void ScoringGroup::PruneDead() {
  // In list order; a group left empty leaves the list, and the next one moves to its place.
  auto& groups = Groups();
  for (std::size_t i = 0; i < groups.size();) {
    ScoringGroup& group = *groups[i];
    group.DropDeadFront();
    if (group.members.empty()) {
      // The index stays put because the next group has moved into this slot. The erase may destroy
      // the group, so its reference is not used again.
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void ScoringGroup::Reset() {
  Groups().clear();
  RestoredLevelsCountAsPaid() = false;
}

}  // namespace gamecore

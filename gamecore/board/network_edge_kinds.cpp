// Network edge kinds: the kind-4 network bonus on upgrade hosts and the kind-5 scoring groups.
#include "gamecore/board/network_edge_kinds.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/stat_names.h"

namespace gamecore {
namespace {

constexpr std::int32_t kNetworkAchievement = 14;
constexpr std::int32_t kNetworkAchievementTarget = 100;

// The network upgrades, strongest first, with the scale of the bonus part each gives.
struct Amplifier {
  std::int32_t upgrade;
  float scale;
};
constexpr Amplifier kAmplifiers[] = {{38, 1.75f}, {37, 1.5f}, {36, 1.25f}};

bool Contains(const TileEdge::TileSet& flood, const HexTile& tile) {
  return std::any_of(flood.tiles.begin(), flood.tiles.end(),
                     [&tile](const engine::Ref<HexTile>& t) { return t.Id() == tile.Id(); });
}

void RecordLargestNetwork(std::int32_t n) {
  if (ProgressStore* store = ProgressStore::Instance()) {
    store->Data.largestNetwork = std::max(store->Data.largestNetwork, n);
  }
  PlatformServices::SetStat(stat_names::kLargestNetwork, n);
  PlatformServices::SetAchievementProgress(kNetworkAchievement,
                                           static_cast<float>(n) / static_cast<float>(kNetworkAchievementTarget));
  if (n >= kNetworkAchievementTarget) {
    if (AchievementManager* manager = AchievementManager::Instance()) manager->Unlock(kNetworkAchievement);
  }
}

// One growth effect from the pool at the position, switched on.
void ShowGrowthEffect(engine::PrefabRef prefab, const engine::Vector3& position) {
  engine::GameObject* effect = PrefabPool::Spawn(prefab);
  if (effect == nullptr) return;
  effect->GetTransform().SetPosition(position);
  effect->SetActive(true);
}

void ShowGrowthEffects(TileEdge& edge, HexTile& first) {
  const AssetRegistry* registry = AssetRegistry::Instance();
  if (registry == nullptr || !registry->networkGrowthEffect.IsValid()) return;
  const engine::PrefabRef prefab = registry->networkGrowthEffect;
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> shown{first.Id()};
  ShowGrowthEffect(prefab, first.GetTransform().Position());
  for (const auto& member : edge.GetNetworkMembers(ToInt(EdgeKind::Network4), false)) {
    TileEdge* m = member.Get();
    HexTile* t = m != nullptr ? m->GetTile() : nullptr;
    if (t == nullptr || !shown.insert(t->Id()).second) continue;
    ShowGrowthEffect(prefab, t->GetTransform().Position());
  }
}

// The stored factors of a kind-4 or kind-6 edge; all null for another edge.
struct FactorSlot {
  float* damage = nullptr;
  float* range = nullptr;
  bool* carries = nullptr;
};

FactorSlot SlotOf(TileEdge* edge) {
  if (auto* k4 = dynamic_cast<Kind4Edge*>(edge)) return {&k4->damageFactor, &k4->rangeFactor, &k4->carriesBonus};
  if (auto* k6 = dynamic_cast<Kind6Edge*>(edge)) return {&k6->damageFactor, &k6->rangeFactor, &k6->carriesBonus};
  return {};
}

// Takes off the attacker every factor pair applied for the tile's edges in the edge's new
// channel-4 network: one pair per network the flood now covers (more than one when it merged
// networks the tile stood in apart).
void TakeOffCoveredFactors(TileEdge& edge, HexTile& tile, AttackerBase& attacker) {
  const TileEdge::EdgeList& network = edge.kind4Members;
  for (const auto& side : tile.edges) {
    TileEdge* x = side.Get();
    const FactorSlot slot = SlotOf(x);
    if (slot.carries == nullptr || !*slot.carries) continue;
    const bool covered = std::any_of(network.begin(), network.end(),
                                     [x](const engine::Ref<TileEdge>& m) { return m.Id() == x->Id(); });
    if (!covered) continue;
    attacker.MultiplyDamage(1.0f / *slot.damage);
    attacker.MultiplyRange(1.0f / *slot.range);
    *slot.carries = false;
  }
}

// Whether the edge's three committed lists are the given ones.
bool ReadsLists(const TileEdge& edge, const std::shared_ptr<const TileEdge::EdgeList> (&lists)[3]) {
  return lists[0] == edge.kind4Members.Shared() && lists[1] == edge.kind5Members.Shared() &&
         lists[2] == edge.kind1Members.Shared();
}

// The sums of the network bonus over the edge's committed kind-4 members, before the
// divisor and the base of 1; n counts the live members.
void SumNetworkBonus(TileEdge& edge, float& damage, float& range, std::int32_t& total, std::int32_t& tiles6,
                     std::int32_t& n) {
  const TileEdge::EdgeList members = edge.GetNetworkMembers(ToInt(EdgeKind::Network4), false);
  damage = 0.0f;
  range = 0.0f;
  total = 0;
  tiles6 = edge.NetworkTileCount();
  n = 0;
  for (const auto& member : members) {
    const TileEdge* m = member.Get();
    if (m == nullptr) continue;
    ++n;
    total += m->weight;
    damage += static_cast<float>(m->weight * 5) / 100.0f;
    range += static_cast<float>(m->weight * 3) / 100.0f;
  }
  const float divisor = tiles6 > 0 ? static_cast<float>(tiles6) : 1.0f;
  damage /= divisor;
  range /= divisor;
}

// Kind4Edge::ComputeNetworkBonus within a flood: the members of one network read the same
// lists, so the bonus worked out for the last member is taken again while the edge's three
// committed lists are the ones it was read from (nothing a flood does changes a member's
// liveness, kind or weight). The statistic is recorded on every call, as without the reuse.
void ComputeFloodBonus(TileEdge& edge, TileEdge::TileSet& flood, float& damage, float& range, std::int32_t& total) {
  TileEdge::TileSet::Bonus& bonus = flood.bonus;
  if (!bonus.known || !ReadsLists(edge, bonus.lists)) {
    SumNetworkBonus(edge, bonus.damage, bonus.range, bonus.total, bonus.tiles6, bonus.members);
    bonus.damage += 1.0f;
    bonus.range += 1.0f;
    bonus.lists[0] = edge.kind4Members.Shared();
    bonus.lists[1] = edge.kind5Members.Shared();
    bonus.lists[2] = edge.kind1Members.Shared();
    bonus.known = true;
  }
  if (bonus.tiles6 > 0) RecordLargestNetwork(bonus.members);
  damage = bonus.damage;
  range = bonus.range;
  total = bonus.total;
}

// The edge's factors for its tile: computed, then amplified by the tile's upgrades.
std::int32_t RecomputeFactors(TileEdge& edge, HexTile& tile, TileEdge::TileSet& flood, float& damage, float& range) {
  std::int32_t total = 0;
  ComputeFloodBonus(edge, flood, damage, range, total);
  Kind4Edge::AmplifyBonus(tile, damage, range);
  return total;
}

}  // namespace

// --- Kind4Edge ---

void Kind4Edge::ComputeNetworkBonus(TileEdge& edge, float& damage, float& range, std::int32_t& total,
                                    std::int32_t& tiles6) {
  std::int32_t n = 0;
  SumNetworkBonus(edge, damage, range, total, tiles6, n);
  if (tiles6 > 0) RecordLargestNetwork(n);
  damage += 1.0f;
  range += 1.0f;
}

void Kind4Edge::AmplifyBonus(HexTile& tile, float& damage, float& range) {
  const UpgradeHost* host = tile.GetComponent<UpgradeHost>();
  if (host == nullptr) return;
  for (const Amplifier& amplifier : kAmplifiers) {
    if (!host->HasUpgrade(amplifier.upgrade)) continue;
    damage = (damage - 1.0f) * amplifier.scale + 1.0f;
    range = (range - 1.0f) * amplifier.scale + 1.0f;
    return;
  }
}

void Kind4Edge::ApplyNetworkBonus(TileEdge& edge, float& damage, float& range, TileSet& tiles) {
  HexTile* tile = edge.GetTile();
  if (tile == nullptr) return;
  if (Contains(tiles, *tile)) {
    // Another member of this flood has handled the tile: only keep the same factors.
    RecomputeFactors(edge, *tile, tiles, damage, range);
    return;
  }
  tiles.tiles.emplace_back(tile);
  UpgradeHost* host = tile->GetComponent<UpgradeHost>();
  if (host == nullptr) return;
  AttackerBase* attacker = host->GetAttacker();
  // Without an attacker there is nothing to carry the factors: the edge keeps the ones it has.
  if (attacker == nullptr) return;
  // The previous factors come off. Of the tile's edges in one network only one carries them, so
  // each network's pair comes off once (the edge's own stored pair when all are one network).
  const FactorSlot own = SlotOf(&edge);
  TakeOffCoveredFactors(edge, *tile, *attacker);
  const std::int32_t total = RecomputeFactors(edge, *tile, tiles, damage, range);
  attacker->MultiplyDamage(damage);
  attacker->MultiplyRange(range);
  if (own.carries != nullptr) *own.carries = true;
  if (host->bestNetworkTotal >= total) return;
  host->bestNetworkTotal = total;
  ShowGrowthEffects(edge, *tile);
}

void Kind4Edge::OnNetworkChanged(int channel, const MemberList& members, TileSet& tiles, bool preview) {
  TileEdge::OnNetworkChanged(channel, members, tiles, preview);
  if (preview || channel != ToInt(NetworkChannel::Kind4)) return;
  ApplyNetworkBonus(*this, damageFactor, rangeFactor, tiles);
}

// --- Kind5Edge ---

void Kind5Edge::Awake() {
  TileEdge::Awake();
  group = ScoringGroup::Create();
  group->AddMember(*this);
}

void Kind5Edge::MergeNetworkGroups(TileEdge& edge) {
  auto* own = dynamic_cast<Kind5Edge*>(&edge);
  const std::shared_ptr<ScoringGroup> target = own != nullptr ? own->group : nullptr;
  if (target != nullptr) {
    const EdgeList members = edge.GetNetworkMembers(ToInt(EdgeKind::Network5), false);
    // The larger values first, so members joining one by one neither raise nor pay a level the
    // merged groups already hold.
    for (const auto& member : members) {
      const auto* other = dynamic_cast<Kind5Edge*>(member.Get());
      if (other == nullptr || other->group == nullptr || other->group == target) continue;
      target->level = std::max(target->level, other->group->level);
      target->awardedLevels = std::max(target->awardedLevels, other->group->awardedLevels);
    }
    for (const auto& member : members) {
      auto* other = dynamic_cast<Kind5Edge*>(member.Get());
      if (other == nullptr || other->group == target) continue;
      if (const std::shared_ptr<ScoringGroup> old = other->group) old->RemoveMember(*other);
      target->AddMember(*other);
    }
  }
  ScoringGroup::RefreshAllHostIndicators();
}

void Kind5Edge::OnNetworkChanged(int channel, const MemberList& members, TileSet& tiles, bool preview) {
  TileEdge::OnNetworkChanged(channel, members, tiles, preview);
  if (preview || channel != ToInt(NetworkChannel::Kind5)) return;
  // A member of this flood merged the network these lists name into this edge's group: every
  // kind-5 member is in it already, and the merge would move nothing.
  TileSet::Merge& merged = tiles.merge;
  if (group != nullptr && merged.group == group && ReadsLists(*this, merged.lists)) {
    ScoringGroup::RefreshAllHostIndicators();
    return;
  }
  MergeNetworkGroups(*this);
  merged.group = group;
  merged.lists[0] = kind4Members.Shared();
  merged.lists[1] = kind5Members.Shared();
  merged.lists[2] = kind1Members.Shared();
}

// --- Kind6Edge ---

void Kind6Edge::ApplyNetworkBonus(TileSet& tiles) { Kind4Edge::ApplyNetworkBonus(*this, damageFactor, rangeFactor, tiles); }

void Kind6Edge::MergeKind5Network() {
  const EdgeList members = GetNetworkMembers(ToInt(EdgeKind::Network5), false);
  if (members.empty()) return;
  if (TileEdge* first = members.front().Get()) Kind5Edge::MergeNetworkGroups(*first);
}

void Kind6Edge::OnNetworkChanged(int channel, const MemberList& members, TileSet& tiles, bool preview) {
  TileEdge::OnNetworkChanged(channel, members, tiles, preview);
  if (preview) return;
  if (channel == ToInt(NetworkChannel::Kind4)) {
    ApplyNetworkBonus(tiles);
  } else if (channel == ToInt(NetworkChannel::Kind5)) {
    // This merge may move members between groups: the flood's last merge no longer holds.
    tiles.merge = {};
    MergeKind5Network();
  }
}

}  // namespace gamecore

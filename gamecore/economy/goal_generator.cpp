// GoalGenerator: candidate goals, the edge-kind and goal-type draws, current and required
// values, the goal classes by type and the goal of a saved record.
#include "gamecore/economy/goal_generator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/core/level_store.h"
#include "gamecore/economy/goal_kinds.h"
#include "gamecore/economy/goal_type.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/xor_shift_random.h"

namespace gamecore {
namespace {

// Builds a goal in steps: a reward kind from the tile's offer, an edge kind, a goal type that
// suits it, the current and required values, and finally the object. A missing edge kind, type or
// reward gives a null goal, which the list builders pass to IsNone for removal. The choices draw
// from a shared random source, so adding, dropping or reordering a draw changes the results that
// follow. Restoring a saved goal makes no draws but goes through the same Create switch.
constexpr std::int32_t kConnector = static_cast<std::int32_t>(EdgeKind::Connector);

const LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

// Without a level record this is false, so neither the bonus draw nor the exponential growth of
// targets applies.
bool InReducedMode() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr && record->layout.playMode == 1;
}

TileRewards* RewardsOf(HexTile& tile) { return TileRewards::Of(tile.GetGameObject()); }

void LogMissingRewards(HexTile& tile) {
  engine::Debug::LogError("Goal generator: the tile has no rewards component", &tile);
}

template <class List, class Value>
bool Has(const List& list, Value value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Removes one occurrence at most; an absent value is no error. Callers can therefore strike out
// values without testing for them first.
template <class List, class Value>
void RemoveFirst(List& list, Value value) {
  if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

void AddOnce(std::vector<std::int32_t>& set, std::int32_t kind) {
  if (!Has(set, kind)) set.push_back(kind);
}

}  // namespace

// The taken list is shared by all rounds of the loop, so no two goals carry the same reward kind.
// The result can be shorter than count: three goals asked of a tile offering two kinds give at
// most two.
std::vector<std::shared_ptr<GoalBase>> GoalGenerator::GenerateGoals(HexTile& tile, std::int32_t count) {
  std::vector<std::shared_ptr<GoalBase>> list;
  std::vector<std::int32_t> taken;
  for (std::int32_t i = 0; i < count; ++i) list.push_back(CreateRandomGoal(tile, taken));
  std::erase_if(list, &GoalGenerator::IsNone);
  return list;
}

// Tries one goal for each distinct kind on offer, with no random choice between kinds. nullopt
// means the tile has no rewards component, while an empty list means that no goal could be made.
std::optional<std::vector<std::shared_ptr<GoalBase>>> GoalGenerator::GoalsForOfferedRewards(HexTile& tile) {
  const TileRewards* rewards = RewardsOf(tile);
  if (rewards == nullptr) {
    LogMissingRewards(tile);
    return std::nullopt;
  }
  std::vector<std::int32_t> kinds;
  for (const std::int32_t kind : rewards->offered) {
    if (rewards->CanOffer(kind)) AddOnce(kinds, kind);
  }
  std::vector<std::shared_ptr<GoalBase>> list;
  for (const std::int32_t kind : kinds) list.push_back(CreateGoalForReward(tile, kind));
  std::erase_if(list, &GoalGenerator::IsNone);
  if (!list.empty()) {
    // The goals were drawn separately and may have different targets, so the first one's is given
    // to the rest: 12, 15 and 9 all become 12.
    const std::int32_t required = list.front()->required;
    for (const auto& goal : list) goal->required = required;
  }
  return list;
}

std::shared_ptr<GoalBase> GoalGenerator::CreateRandomGoal(HexTile& tile, std::vector<std::int32_t>& taken) {
  const TileRewards* rewards = RewardsOf(tile);
  if (rewards == nullptr) {
    LogMissingRewards(tile);
    return nullptr;
  }
  std::vector<std::int32_t> kept;
  for (const std::int32_t kind : rewards->offered) {
    if (!Has(taken, kind) && rewards->CanOffer(kind)) kept.push_back(kind);
  }
  if (kept.empty()) return nullptr;
  const std::int32_t kind = kept[static_cast<std::size_t>(XorShiftRandom::Range(static_cast<std::int32_t>(kept.size())))];
  // Noted before the goal is built, so a kind whose goal cannot be made is not tried again for
  // this list.
  taken.push_back(kind);
  return CreateGoalForReward(tile, kind);
}

std::shared_ptr<GoalBase> GoalGenerator::CreateGoalForReward(HexTile& tile, std::int32_t kind) {
  const TileRewards* rewards = RewardsOf(tile);
  if (rewards == nullptr) {
    LogMissingRewards(tile);
    return nullptr;
  }
  std::int32_t edgeKind = 0;
  if (!PickEdgeKind(tile, *rewards, edgeKind)) return nullptr;
  const std::int32_t type = PickGoalType(tile, *rewards, edgeKind);
  if (type == 0) return nullptr;
  const std::int32_t current = CurrentValue(type, tile, edgeKind);
  const bool reduced = InReducedMode();
  // The percentage is drawn only in reduced mode; otherwise the short circuit leaves the random
  // sequence untouched. The result is needed before the target is computed, because a bonus can
  // change the growth rate.
  const bool bonus = reduced && XorShiftRandom::Range(100) < kBonusChance;
  const std::int32_t required = RequiredValue(tile, type, current, *rewards, bonus);
  std::shared_ptr<UnlockableBase> reward = UnlockableFactory::Create(kind);
  if (reward == nullptr) {
    // An unlock table may unlock kinds no unlockable exists for; such a kind offers no goal.
    engine::Debug::LogWarning("Goal generator: the tile offers unknown reward kind " + std::to_string(kind), &tile);
    return nullptr;
  }
  std::shared_ptr<GoalBase> goal = Create(&tile, type, std::move(reward), required, current, edgeKind);
  // Only kinds that support a bonus have their mode set here; the others keep the evaluator they
  // were built with.
  if (goal != nullptr && reduced && goal->SupportsBonus()) goal->SetExact(bonus);
  return goal;
}

// Lists the distinct edge kinds in the order they are first met. An edge of kind 6 can add 5, 4 or
// both, depending on its open channels, but never 6 itself. For example, edges 1, 6, 1 and 8 with
// only channel 4 open give 1 and 4.
std::vector<std::int32_t> GoalGenerator::OpenEdgeKinds(const std::vector<engine::Ref<TileEdge>>& edges) {
  std::vector<std::int32_t> set;
  for (const auto& ref : edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) continue;
    const std::int32_t k = edge->kind;
    switch (k) {
      case 6:
        if (edge->ChannelHasOpenEnd(5, false)) AddOnce(set, 5);
        if (edge->ChannelHasOpenEnd(4, false)) AddOnce(set, 4);
        break;
      case 4:
      case 5: {
        const HexTile* tile = edge->GetTile();
        // On an inactive tile, an edge of kind 4 or 5 counts even when its channel has no open
        // end.
        if (edge->ChannelHasOpenEnd(k, false) || (tile != nullptr && !tile->IsActive())) AddOnce(set, k);
        break;
      }
      case 7:
      case 8: break;
      default: AddOnce(set, k); break;
    }
  }
  return set;
}

bool GoalGenerator::PickEdgeKind(HexTile& tile, const TileRewards& rewards, std::int32_t& edgeKind) {
  edgeKind = 0;
  std::vector<std::int32_t> set = OpenEdgeKinds(tile.edges);
  RemoveFirst(set, 2);
  const std::vector<std::int32_t> types = rewards.StepRangeTypes();
  if (Has(types, 2)) RemoveFirst(set, 5);
  if (Has(types, 1)) RemoveFirst(set, 4);
  if (Has(types, 6) && !Has(types, 3) && !Has(types, 4) && !Has(types, 5)) RemoveFirst(set, 1);
  const LevelRecord* record = CurrentRecord();
  // Without a level record this counts as round 0. A kind stays out until its start round is
  // reached: with a start round of 10 it is removed at 9 and kept at 10.
  const std::int32_t rounds = record != nullptr ? record->rounds : 0;
  if (const TileFactory* factory = TileFactory::Instance()) {
    if (rounds < factory->kind4StartRound) RemoveFirst(set, 4);
    if (rounds < factory->kind5StartRound) RemoveFirst(set, 5);
  }
  // This has to come before the draw, which indexes into the set. The caller answers false by
  // making no goal.
  if (set.empty()) return false;
  edgeKind = set[static_cast<std::size_t>(XorShiftRandom::RangeBetween(0, static_cast<std::int32_t>(set.size())))];
  return true;
}

// Starts from the types the tile has step ranges for and strikes out those that do not suit the
// edge kind or the tile's state. Of the types 1 to 9, edge kind 4 leaves only 1 and 7, and edge
// kind 5 only 2 and 7. Returns 0 when nothing is left.
std::int32_t GoalGenerator::PickGoalType(HexTile& tile, const TileRewards& rewards, std::int32_t edgeKind) {
  std::vector<std::int32_t> list = rewards.StepRangeTypes();
  const auto removeAll = [&list](std::initializer_list<std::int32_t> values) {
    for (const std::int32_t v : values) RemoveFirst(list, v);
  };
  switch (edgeKind) {
    case 4: removeAll({2, 6, 3, 5, 4, 8, 9}); break;
    case 5: removeAll({1, 6, 3, 5, 4, 8, 9}); break;
    case 1:
      removeAll({1, 2});
      if (Has(list, 9)) {
        // Type 9 needs at least four connector edges. A tile that has them gets two extra entries,
        // which raise its odds: 3 and 9 become 3, 9, 9, 9, so 9 is drawn three times in four
        // unless later rules remove entries.
        if (tile.CountEdgesOfKind(kConnector) < 4) {
          RemoveFirst(list, 9);
        } else {
          list.push_back(9);
          list.push_back(9);
        }
      }
      break;
    default: break;
  }
  // Type 5 is offered only while the tile has been granted no reward; a check below also requires
  // a perk on the tile.
  if (!list.empty() && Has(list, 5) && rewards.GrantedCount() > 0) RemoveFirst(list, 5);
  // A tile already closed on all six sides has nothing left to do for type 7.
  if (!list.empty() && Has(list, 7) && SurroundGoal::CountClosedSides(tile) == 6) RemoveFirst(list, 7);
  if (!list.empty() && Has(list, 5) && tile.GetGameObject().GetComponentInChildren<PerkBase>(true) == nullptr) {
    RemoveFirst(list, 5);
  }
  // Taking the front after a shuffle is a random draw in which repeated entries weigh more.
  CollectionExtensions::Shuffle(list);
  return list.empty() ? 0 : list.front();
}

// Measures where the tile stands now, using the goal classes' own static functions. The value
// becomes the goal's current and, for most types, the base its target is added to. Types 7, 8 and
// 9 begin at 0.
std::int32_t GoalGenerator::CurrentValue(std::int32_t type, HexTile& tile, std::int32_t edgeKind) {
  switch (type) {
    case 1:
    case 2:
    case 3: return EdgeGroupGoal::LargestNetwork(tile, edgeKind, false);
    case 4: return TileGroupCountGoal::LargestConnectorGroup(tile, false).count;
    case 5: return PerkTierGoal::TierOf(tile);
    case 6: return TileGroupSizeGoal::LargestGroup(tile, false).size;
    default: return 0;
  }
}

std::int32_t GoalGenerator::RequiredValue(HexTile& tile, std::int32_t type, std::int32_t current,
                                          const TileRewards& rewards, bool bonus) {
  const StepRange range = rewards.FindStepRange(type);
  // A lambda, so the step is drawn only where it is needed: types 7 and 9 return without using up
  // a random number.
  const auto drawStep = [&]() {
    std::int32_t min = range.min;
    std::int32_t max = range.max;
    if (min > max) {
      // A layout's range the wrong way round would span the whole int32 range.
      engine::Debug::LogWarning("Goal step range of type " + std::to_string(type) + " has min " + std::to_string(min) +
                                    " above max " + std::to_string(max) + "; swapped",
                                &tile);
      std::swap(min, max);
    }
    return XorShiftRandom::RangeBetween(min, max);
  };
  switch (type) {
    case 7: return SurroundGoal::kRequired;
    case 8: return drawStep();
    // The target is the tile's own number of connector edges, so a tile with five needs five.
    case 9: return tile.CountEdgesOfKind(kConnector);
    default: break;
  }
  const std::int32_t step = drawStep();
  const LevelRecord* record = CurrentRecord();
  if (IsEdgeGroupGoal(type) && InReducedMode()) {
    // Type 3 keeps the normal growth even with a bonus. The step is multiplied by the growth to
    // the power of the goal counter, cut to a whole number and added to current: with a growth of
    // 1.5, a counter of 2, a step of 4 and a current of 10, 2.25 * 4 = 9 gives 19.
    const float g = bonus && type != 3 ? kBonusGrowth : kGrowth;
    const std::int32_t n = record != nullptr ? record->goalCounter : 0;
    const auto factor = static_cast<float>(std::pow(static_cast<double>(g), static_cast<double>(n)));
    const float product = factor * static_cast<float>(step);
    const double truncated = std::trunc(static_cast<double>(product));
    const double sum = static_cast<double>(current) + truncated;
    // The limits are tested on the double, because converting an out-of-range value to int32 is
    // undefined. The negated comparison is what catches NaN, which fails every ordered comparison.
    if (!(sum < 2147483647.0)) return INT32_MAX;  // also NaN and infinity
    if (sum < -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
  }
  // Each reward already granted adds another step: current 7, two granted rewards and a step of 3
  // give 7 + 3 * 3 = 16. The sum is formed in 64 bits and then clamped.
  return ClampToInt32(std::int64_t{current} + (std::int64_t{rewards.GrantedCount()} + 1) * step);
}

// Types 1 to 3 share one class and differ by edgeKind, which the other types ignore. An unknown
// type gives null, so callers must check the result unless they have validated the type.
std::shared_ptr<GoalBase> GoalGenerator::Create(HexTile* tile, std::int32_t type, std::shared_ptr<UnlockableBase> reward,
                                                std::int32_t required, std::int32_t current, std::int32_t edgeKind) {
  std::shared_ptr<GoalBase> goal;
  switch (type) {
    case 1:
    case 2:
    case 3: goal = std::make_shared<EdgeGroupGoal>(tile, std::move(reward), required, current, edgeKind); break;
    case 4: goal = std::make_shared<TileGroupCountGoal>(tile, std::move(reward), required); break;
    case 5: goal = std::make_shared<PerkTierGoal>(tile, std::move(reward), required); break;
    case 6: goal = std::make_shared<TileGroupSizeGoal>(tile, std::move(reward), required, current); break;
    case 7: goal = std::make_shared<SurroundGoal>(tile, std::move(reward), required); break;
    case 8: goal = std::make_shared<RoundsGoal>(tile, std::move(reward), required); break;
    case 9: goal = std::make_shared<ConnectEdgesGoal>(tile, std::move(reward), required); break;
    default: return nullptr;
  }
  // Assigned directly and not through SetCurrentAndCheck, so building a goal does not trigger the
  // owner's slot.
  goal->current = current;
  return goal;
}

// Type 0 means that no goal was saved and returns null without a warning. The saved target is used
// as it is, with no new draw or growth.
std::shared_ptr<GoalBase> GoalGenerator::FromRecord(HexTile& tile, const GoalRecord& record) {
  if (record.type == 0) return nullptr;
  // Tile records are saved and downloaded input: refuse what no goal can be made of.
  if (!IsKnownGoalType(record.type)) {
    engine::Debug::LogWarning("Tile record has unknown goal type " + std::to_string(record.type) + "; no goal restored",
                              &tile);
    return nullptr;
  }
  std::shared_ptr<UnlockableBase> reward = UnlockableFactory::Create(record.rewardKind);
  if (reward == nullptr) {
    engine::Debug::LogWarning("Tile record has a goal with unknown reward kind " + std::to_string(record.rewardKind) +
                                  "; no goal restored",
                              &tile);
    return nullptr;
  }
  // The edge kind is derived from the goal type; types that track none get K0.
  const std::int32_t edgeKind = static_cast<std::int32_t>(TrackedEdgeKind(record.type).value_or(EdgeKind::K0));
  std::shared_ptr<GoalBase> goal = Create(&tile, record.type, std::move(reward), record.required, record.start, edgeKind);
  // Every kind keeps its saved start (the kinds that start at 0 are rebased on placement).
  goal->start = record.start;
  // The saved number is kept unchanged, but only 1 selects the exact evaluator; other values mean
  // reach-or-more.
  goal->targetMode = record.bonus;
  goal->evaluator = record.bonus == 1 ? &GoalBase::ExactlyReached : &GoalBase::ReachedOrMore;
  if (record.type == static_cast<std::int32_t>(GoalType::PerkTier) &&
      tile.GetGameObject().GetComponentInChildren<PerkBase>(true) == nullptr) {
    engine::Debug::LogWarning("Tile record has a perk goal on a tile without a perk; its tier counts as 0", &tile);
  }
  // A negative startRounds leaves the value the new goal was built with.
  if (auto* rounds = dynamic_cast<RoundsGoal*>(goal.get()); rounds != nullptr && record.startRounds >= 0) {
    rounds->startRounds = record.startRounds;
  }
  return goal;
}

}  // namespace gamecore

// Stand-ins for the economy services the board calls.
#include "gamecore/board/economy_services.h"

#include "gamecore/board/hex_tile.h"

namespace gamecore {
namespace {

// Creates goals and rewards, reduces them to plain numbers for saving and holds one announcing
// flag shared by the whole program. A reward made by UnlockableFactory, null for kinds outside 1
// to 13, is handed to GoalGenerator, and the finished goal goes into the slot of its own tile.
// Capturing writes a missing reward as 0.
bool& Announcing() {
  static bool announcing = false;
  return announcing;
}

}  // namespace

std::shared_ptr<Unlockable> UnlockableFactory::Create(int kind) {
  if (kind < 1 || kind > 13) return nullptr;
  return std::make_shared<Unlockable>(kind);
}

GoalRecord GoalBase::Capture() const {
  GoalRecord record;
  if (type >= 1 && type <= 3) {
    // For types 1 to 3 the edge kind decides the saved type, so a type 1 goal with edge kind 5 is
    // stored as 2.
    record.type = edgeKind == 4 ? 1 : edgeKind == 5 ? 2 : edgeKind == 1 ? 3 : 0;
  } else {
    record.type = type;
  }
  record.required = required;
  record.start = start;
  record.rewardKind = reward ? reward->kind : 0;
  record.bonus = bonus ? 1 : 0;
  return record;
}

int GoalBase::ReachedOrMore(const GoalBase& goal) { return goal.current >= goal.required ? 1 : 0; }

int GoalBase::ExactlyReached(const GoalBase& goal) {
  // Tells overshoot apart: with 5 required, 4 gives 0, 5 gives 1 and 7 gives 2, where
  // ReachedOrMore gives 1 for 7.
  if (goal.current > goal.required) return 2;
  return goal.current == goal.required ? 1 : 0;
}

std::shared_ptr<GoalBase> GoalGenerator::Create(HexTile* tile, int type, std::shared_ptr<Unlockable> reward,
                                                int required, int start, int edgeKind) {
  auto goal = std::make_shared<GoalBase>();
  goal->tile = tile;
  goal->type = type;
  goal->edgeKind = type >= 1 && type <= 3 ? edgeKind : 0;
  goal->required = required;
  goal->start = start;
  // Progress begins at start, so start 3 with 5 required leaves 2 to go.
  goal->current = start;
  goal->reward = std::move(reward);
  goal->evaluator = &GoalBase::ReachedOrMore;
  return goal;
}

TileRewardsRecord TileRewards::Capture(const TileRewards& rewards) {
  TileRewardsRecord record;
  record.offered = rewards.offered;
  // A null entry is saved as 0 rather than dropped, which keeps the positions of the others.
  for (const auto& unlockable : rewards.granted) record.granted.push_back(unlockable ? unlockable->kind : 0);
  record.stepRanges = rewards.stepRanges;
  return record;
}

void GoalSlot::SetGoal(std::shared_ptr<GoalBase> goal) {
  // A goal for another tile is refused and not counted; null passes, clears the slot and counts as
  // a call.
  if (goal && !(goal->tile == tile)) return;
  ++setGoalCalls;
  currentGoal = std::move(goal);
}

bool ObjectiveRegistry::IsAnnouncing() { return Announcing(); }
void ObjectiveRegistry::SetAnnouncing(bool announcing) { Announcing() = announcing; }
void ObjectiveRegistry::Reset() { Announcing() = false; }

}  // namespace gamecore

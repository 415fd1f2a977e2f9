// GoalBase: capture and the two evaluators.
#include "gamecore/economy/goal_base.h"

#include "gamecore/economy/goal_type.h"

namespace gamecore {

GoalRecord GoalBase::Capture() const {
  GoalRecord record;
  // An edge-group goal is saved by the kind it tracks.
  record.type = IsEdgeGroupGoal(type) ? static_cast<std::int32_t>(EdgeGroupGoalType(edgeKind)) : type;
  record.required = required;
  record.start = start;
  record.rewardKind = reward ? reward->kind : 0;
  record.bonus = bonus ? 1 : 0;
  return record;
}

int GoalBase::ReachedOrMore(const GoalBase& goal) { return goal.current >= goal.required ? 1 : 0; }

int GoalBase::ExactlyReached(const GoalBase& goal) {
  if (goal.current > goal.required) return 2;
  return goal.current == goal.required ? 1 : 0;
}

}  // namespace gamecore

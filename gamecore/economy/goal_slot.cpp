// GoalSlot: the tile check of SetGoal.
#include "gamecore/economy/goal_slot.h"

#include "gamecore/board/hex_tile.h"

namespace gamecore {

void GoalSlot::SetGoal(std::shared_ptr<GoalBase> goal) {
  if (goal && !(goal->tile == tile)) return;
  currentGoal = std::move(goal);
}

}  // namespace gamecore

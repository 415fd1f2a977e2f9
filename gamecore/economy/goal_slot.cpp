// GoalSlot: the tile check of SetGoal and the set of enabled slots.
#include "gamecore/economy/goal_slot.h"

#include <algorithm>

#include "gamecore/board/hex_tile.h"

namespace gamecore {
namespace {

std::vector<engine::Ref<GoalSlot>>& EnabledSlots() {
  static std::vector<engine::Ref<GoalSlot>> slots;
  return slots;
}

}  // namespace

const std::vector<engine::Ref<GoalSlot>>& GoalSlot::AllSlots() { return EnabledSlots(); }
void GoalSlot::Reset() { EnabledSlots().clear(); }

void GoalSlot::OnEnable() { EnabledSlots().emplace_back(this); }

void GoalSlot::OnDisable() {
  auto& slots = EnabledSlots();
  slots.erase(std::remove_if(slots.begin(), slots.end(), [this](const engine::Ref<GoalSlot>& s) { return s.Id() == Id(); }),
              slots.end());
}

void GoalSlot::SetGoal(std::shared_ptr<GoalBase> goal) {
  if (goal && !(goal->tile == tile)) return;
  currentGoal = std::move(goal);
}

}  // namespace gamecore

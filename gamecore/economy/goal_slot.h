// GoalSlot: the goal slot on a tile: its tile, rewards and current goal. Stand-in: holds the
// goal and hands out its preview objects; binding its events, the goal panel, the tile marker
// and Refresh come with the economy's own work. GoalCompleted is raised when any slot's goal is
// completed.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/tile_rewards.h"

namespace gamecore {

class HexTile;

class GoalSlot : public engine::Component {
 public:
  engine::Ref<HexTile> tile;
  engine::Ref<TileRewards> rewards;
  std::shared_ptr<GoalBase> currentGoal;  // none while the slot has no goal
  // Shown when the goal completes; none when the tile has no such child.
  engine::Ref<engine::GameObject> completionEffect;
  // Refreshing the slot keeps its current goal instead of drawing new candidates.
  bool keepGoal = false;

  static engine::Event<>& GoalCompleted() {
    static engine::Event<> event("GoalSlot::GoalCompleted");
    return event;
  }

  // Refuses a goal of another tile.
  void SetGoal(std::shared_ptr<GoalBase> goal);
  // Draws the slot's goal (stand-in: changes nothing until goals are drawn).
  void Refresh() {}
  void ClearGoal() { currentGoal.reset(); }
  // The preview objects of the current goal, switched on; none without a goal.
  std::vector<engine::Ref<engine::GameObject>> GetPreviewObjects() const {
    if (currentGoal == nullptr) return {};
    for (const auto& object : currentGoal->previewObjects) {
      if (engine::GameObject* o = object.Get()) o->SetActive(true);
    }
    return currentGoal->previewObjects;
  }
};

}  // namespace gamecore

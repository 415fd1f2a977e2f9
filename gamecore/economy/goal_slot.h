// GoalSlot: the goal slot on a tile: its tile, rewards and current goal. Stand-in: holds the
// goal, hands out its preview objects, keeps the set of enabled slots and names the refresh
// entry points; binding its events, the goal panel, the tile marker and the refresh steps come
// with the economy's own work. GoalCompleted is raised when any slot's goal is completed.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_marker.h"
#include "gamecore/economy/tile_rewards.h"

namespace gamecore {

class HexTile;
class GoalStatusWidget;

class GoalSlot : public engine::Component {
 public:
  engine::Ref<HexTile> tile;
  engine::Ref<TileRewards> rewards;
  std::shared_ptr<GoalBase> currentGoal;  // none while the slot has no goal
  // Shown when the goal completes; none when the tile has no such child.
  engine::Ref<engine::GameObject> completionEffect;
  // Refreshing the slot keeps its current goal instead of drawing new candidates.
  bool keepGoal = false;
  // The marker's goal display.
  engine::Ref<GoalStatusWidget> statusWidget;
  // The marker above the tile.
  engine::Ref<GoalMarker> marker;
  // Raised when the slot's goal changes.
  engine::Event<> Changed;

  // The enabled slots, in the order they were enabled.
  static const std::vector<engine::Ref<GoalSlot>>& AllSlots();
  static void Reset();

  // Draws a goal when the slot may have one (stand-in: changes nothing until goals are drawn).
  virtual void Refresh() {}
  // Shows the goal's progress as the tile in hand would change it.
  virtual void RefreshPanel() {}

  static engine::Event<>& GoalCompleted() {
    static engine::Event<> event("GoalSlot::GoalCompleted");
    return event;
  }

  // Refuses a goal of another tile.
  void SetGoal(std::shared_ptr<GoalBase> goal);
  void ClearGoal() { currentGoal.reset(); }
  // The current goal's required count times the factor, truncated toward zero.
  void ScaleTarget(float factor) {
    if (currentGoal == nullptr) return;
    currentGoal->required = static_cast<std::int32_t>(static_cast<float>(currentGoal->required) * factor);
  }
  // The preview objects of the current goal, switched on; none without a goal.
  std::vector<engine::Ref<engine::GameObject>> GetPreviewObjects() const {
    if (currentGoal == nullptr) return {};
    for (const auto& object : currentGoal->previewObjects) {
      if (engine::GameObject* o = object.Get()) o->SetActive(true);
    }
    return currentGoal->previewObjects;
  }
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gamecore

// GoalSlot: the goal holder of a tile. It draws a goal when the tile may have one, shows it on
// the tile's marker, checks it whenever the goal reports a change and, on completion, grants
// the reward to the tile, pays goal points and updates statistics and achievements. A tile
// holds at most one goal; after a goal ends the slot at once tries to give the tile a new one.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_marker.h"
#include "gamecore/economy/tile_rewards.h"

namespace gamecore {

class HexTile;

class GoalSlot : public engine::Component {
 public:
  static constexpr std::int32_t kDefaultCandidateCount = 3;
  // The statistics that goal completions update.
  static constexpr const char* kCompletedGoalTypesStat = "goal_types_completed";
  static constexpr const char* kCompletedGoalsStat = "goals_completed";
  static constexpr std::int32_t kAllGoalTypesCount = 6;
  static constexpr std::int32_t kFiftyGoalsCount = 50;
  static constexpr std::int32_t kPointsPerGrant = 100;

  std::int32_t CandidateCount = kDefaultCandidateCount;
  engine::Ref<HexTile> tile;
  engine::Ref<GoalMarker> marker;
  engine::Ref<TileRewards> rewards;
  // Restarted on completion; none when the tile has no such child.
  engine::Ref<engine::GameObject> completionEffect;
  // A refresh only shows the marker again and never generates a goal.
  bool KeepMarker = false;
  engine::Event<> Changed;  // a goal was set, or a goal ended

  const std::shared_ptr<GoalBase>& CurrentGoal() const { return currentGoal_; }

  void Refresh();
  void PickNewGoal();
  void SetGoal(std::shared_ptr<GoalBase> goal);
  void Check();
  void ClearGoal();
  void ScaleTarget(float factor);
  void RefreshPanel();
  void ShowInPanel();
  bool CanHaveGoal();

  // Raised after every completion of any slot's goal.
  static engine::Event<>& GoalCompleted() {
    static engine::Event<> event("GoalSlot::GoalCompleted");
    return event;
  }
  // The enabled slots, in the order they were enabled.
  static const std::vector<engine::Ref<GoalSlot>>& AllSlots();
  static void Reset();

 protected:
  void Start() override { Setup(); }
  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
  void OnDestroy() override { TearDown(); }

 private:
  void Setup();
  void Register();
  void Unregister();
  void TearDown();
  void OnUnlocksChanged();
  void SetFrom(std::vector<std::shared_ptr<GoalBase>> candidates);
  void ShowProgress();
  void Complete();
  void Fail();
  void EndGoal();
  void ShowOnWidget(const GoalBase* goal);
  void ShowMarker();
  void HideMarker();
  TileRewards* Rewards() const;

  std::shared_ptr<GoalBase> currentGoal_;
  std::shared_ptr<GoalBase> panelCopy_;  // the preview copy the widget shows
  bool setUp_ = false;
  bool drawing_ = false;  // a drawn goal is being set
};

}  // namespace gamecore

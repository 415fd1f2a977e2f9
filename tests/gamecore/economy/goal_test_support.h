// Test support of the goals and unlockables: a tile with a goal slot, its marker and a status
// widget that records what it was shown, the rewards on the tile object (as the tile factory
// puts them), a fake host with an attacker, and unlocked kinds.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/economy/goal_marker.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlock_tracker.h"
#include "gamecore/hud/goal_status_widget.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore::testing {

// What the widget was last shown: required, current, start and state of the goal; none hides.
class RecordingGoalWidget : public GoalStatusWidget {
 public:
  struct Shown {
    std::int32_t required = 0;
    std::int32_t current = 0;
    std::int32_t start = 0;
    int state = 0;
  };
  std::vector<Shown> shown;
  int hides = 0;
  void Show(const GoalBase* goal) override {
    if (goal == nullptr) {
      ++hides;
      return;
    }
    shown.push_back({goal->required, goal->current, goal->start, goal->Evaluate()});
  }
};

// A host whose restore re-adds only the saved ids it does not hold yet.
class FakeHost : public UpgradeHost {
 public:
  int indicatorRefreshes = 0;
  void RefreshIndicators() override { ++indicatorRefreshes; }
};

struct HostParts {
  FakeHost* host = nullptr;
  Attacker* attacker = nullptr;
};

class GoalTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    tracker = engine::GameObject::Create("Unlocks")->AddComponent<UnlockTracker>();
  }

  static void Unlock(std::initializer_list<std::int32_t> kinds) {
    for (const std::int32_t kind : kinds) UnlockTracker::AddUnlocked(kind);
  }

  // A goal slot under the tile, as the tile factory builds it, with offered kinds and ranges.
  static GoalSlot* AttachSlot(HexTile* tile, std::vector<std::int32_t> offered, std::vector<StepRange> ranges) {
    engine::GameObject* slotObject = engine::GameObject::Create("GoalSlot", &tile->GetGameObject());
    auto* slot = slotObject->AddComponent<GoalSlot>();
    auto* marker = slotObject->AddComponent<GoalMarker>();
    auto* widgetObject = engine::GameObject::Create("GoalStatus", slotObject);
    widgetObject->SetActive(false);
    auto* widget = widgetObject->AddComponent<RecordingGoalWidget>();
    // The parts the real widget's start lays out.
    widget->Icon = engine::GameObject::Create("Icon", widgetObject)->AddComponent<engine::ui::Image>();
    widget->AmountText = engine::GameObject::Create("Amount", widgetObject)->AddComponent<engine::ui::Text>();
    widget->AmountSuffixText = engine::GameObject::Create("Suffixed", widgetObject)->AddComponent<engine::ui::Text>();
    widgetObject->SetActive(true);
    marker->statusWidget = widget;
    slot->marker = marker;
    slot->tile = tile;
    tile->goalSlot = slot;
    auto* rewards = tile->GetGameObject().AddComponent<TileRewards>();
    rewards->offered = std::move(offered);
    rewards->stepRanges = std::move(ranges);
    slot->rewards = rewards;
    return slot;
  }

  static RecordingGoalWidget* WidgetOf(GoalSlot* slot) {
    return static_cast<RecordingGoalWidget*>(slot->marker->statusWidget.Get());
  }

  // A building on the tile: a host with a mounted Attacker.
  static HostParts AttachHost(HexTile* tile) {
    engine::GameObject* hostObject = engine::GameObject::Create("Host", &tile->GetGameObject());
    auto* host = hostObject->AddComponent<FakeHost>();
    auto* mount = hostObject->AddComponent<AttackerMount>();
    auto* attacker = engine::GameObject::Create("Attacker", hostObject)->AddComponent<Attacker>();
    mount->attacker = attacker;
    host->mount = mount;
    host->model = hostObject;  // the host's scale is its model's
    attacker->owner = host;
    return {host, attacker};
  }

  UnlockTracker* tracker = nullptr;
};

}  // namespace gamecore::testing

// HostDetailPopup: the live detail popup of an upgrade host: the goal of its tile and the
// reward it pays, the rewards already granted, the attacker's figures, its targeting mode and
// its kill count. While shown it follows the attacker's mode changes and the host's kills.
#pragma once

#include <array>

#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class AttackerBase;
class UpgradeHost;

class HostDetailPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Image> goalIcon;
  engine::Ref<engine::ui::Text> goalTitleText;
  engine::Ref<engine::ui::Text> goalText;
  engine::Ref<GoalStatusWidget> goalWidget;
  engine::Ref<engine::ui::Text> statsHeading;
  engine::Ref<engine::ui::Text> damageLabel;
  engine::Ref<engine::ui::Text> damageText;
  engine::Ref<engine::ui::Text> rangeLabel;
  engine::Ref<engine::ui::Text> rangeText;
  engine::Ref<engine::ui::Text> rateLabel;
  engine::Ref<engine::ui::Text> rateText;
  engine::Ref<engine::ui::Text> killsLabel;
  engine::Ref<engine::ui::Text> killsText;
  engine::Ref<engine::ui::Text> freePointsLabel;
  engine::Ref<engine::ui::Text> freePointsText;
  engine::Ref<engine::ui::Text> pointsLabel;
  engine::Ref<engine::ui::Text> pointsText;
  engine::Ref<engine::ui::Text> modeNameText;
  engine::Ref<engine::ui::Text> modeText;
  // Granted-reward icons of unlockable kinds 3, 1, 2, 4, 7, 5, 6.
  std::array<engine::Ref<engine::ui::Image>, 7> rewardIcons;
  engine::Ref<engine::ui::Text> firstPromptLabel;
  engine::Ref<engine::ui::Image> firstPrompt;
  engine::Ref<engine::ui::Text> secondPromptLabel;
  engine::Ref<engine::ui::Image> secondPrompt;
  engine::Ref<UpgradeHost> target;  // the host shown

  // The host's goal, rewards and figures are filled before the popup becomes visible.
  void Show(UpgradeHost& host);
  // Only while current; listeners are removed only from a host and attacker still alive.
  void Hide() override;
  void Refresh() override;
  void RefreshMode();
  void RefreshKills();
  void RefreshPrompts();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshGoal(UpgradeHost& host);
  void RefreshRewards(UpgradeHost& host);
  void RefreshFigures(UpgradeHost& host);
  AttackerBase& Attacker(UpgradeHost& host) const;

  engine::Subscription bindingsSubscription_;
};

}  // namespace gamecore

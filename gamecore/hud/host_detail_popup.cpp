// HostDetailPopup: the goal, reward, figure, mode and kill sections and their listeners.
#include "gamecore/hud/host_detail_popup.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/input/key.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/target_comparers.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"
#include "gamecore/hud/widgets/ui_string_constants.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {
namespace {

namespace names = popup_names;

// Fills the detail popup from an upgrade host and keeps parts of it current. Show stores the host,
// writes the sections, then listens to the attacker's modeChanged and the host's killed. Those
// events pass no arguments, so RefreshMode and RefreshKills read the stored target. Hide removes
// the two listeners before it deactivates the popup. The prompt glyphs follow a separate path:
// they are refreshed on enable and whenever the controls change.
constexpr std::int32_t kRewardKinds[7] = {3, 1, 2, 4, 7, 5, 6};
constexpr int kFirstPadButton = 8;    // right trigger
constexpr int kSecondPadButton = 10;  // right stick press
constexpr int kSecondKeyButton = 11;  // the icon set's sprite of logical button 11

// Show adds and Hide removes the delegate built here, so both bind the same member to the same
// popup and Remove can match it.
engine::Delegate<void()> ModeListener(HostDetailPopup* popup) {
  return engine::Delegate<void()>::Member<&HostDetailPopup::RefreshMode>(popup);
}
engine::Delegate<void()> KillsListener(HostDetailPopup* popup) {
  return engine::Delegate<void()>::Member<&HostDetailPopup::RefreshKills>(popup);
}

// Null for a host with no tile above it; the callers then treat it as having no goal slot.
HexTile* TileOf(const UpgradeHost& host) { return host.GetGameObject().GetComponentInParent<HexTile>(true); }

std::string ModeText(const char* pattern, std::int32_t mode) {
  // The pattern yields a localization key, not the text: the mode's name is put in first, then the
  // finished key is looked up.
  return Localization::Get(CompositeFormat::Format(pattern, {std::string(TargetModeName(mode))}));
}

}  // namespace

// For callers that cannot go on without an attacker. Hide asks the host directly instead, because
// a missing attacker must not stop it from closing.
AttackerBase& HostDetailPopup::Attacker(UpgradeHost& host) const {
  AttackerBase* attacker = host.GetAttacker();
  if (attacker == nullptr) throw engine::MissingReferenceError("HostDetailPopup: the host has no attacker");
  return *attacker;
}

void HostDetailPopup::Show(UpgradeHost& host) {
  // Stored before the refreshes, since RefreshKills and RefreshMode read the target instead of
  // taking the host.
  target = &host;
  RefreshGoal(host);
  RefreshRewards(host);
  RefreshFigures(host);
  RefreshKills();
  RefreshMode();
  popup_text::Write(firstPromptLabel, Localization::Get(names::kHostFirstPromptKey));
  popup_text::Write(secondPromptLabel, Localization::Get(names::kHostSecondPromptKey));
  // RefreshFigures has already thrown for a host without an attacker, so no listener is added for
  // such a host.
  Attacker(host).modeChanged.Add(ModeListener(this));
  host.killed.Add(KillsListener(this));
  OpenAsCurrent();
}

void HostDetailPopup::Hide() {
  if (!engine::IsAlive(this) || !IsCurrent(this)) return;
  if (UpgradeHost* host = target.Get()) {
    host->killed.Remove(KillsListener(this));
    if (AttackerBase* attacker = host->GetAttacker()) attacker->modeChanged.Remove(ModeListener(this));
  }
  GetGameObject().SetActive(false);
  ClearCurrent();
}

void HostDetailPopup::Refresh() {
  UpgradeHost& host = popup_text::Require(target, "HostDetailPopup: no host");
  RefreshGoal(host);
  RefreshRewards(host);
  RefreshFigures(host);
  RefreshKills();
  RefreshMode();
}

void HostDetailPopup::RefreshGoal(UpgradeHost& host) {
  const HexTile* tile = TileOf(host);
  const GoalSlot* slot = tile != nullptr ? tile->goalSlot.Get() : nullptr;
  const GoalBase* goal = slot != nullptr ? slot->CurrentGoal().get() : nullptr;
  GoalStatusWidget* widget = goalWidget.Get();
  // A missing tile, slot or goal ends in the no-goal branch below. So does a goal without a
  // reward, because the title and the text both come from the reward.
  if (goal != nullptr && goal->reward != nullptr) {
    if (engine::ui::Image* icon = goalIcon.Get()) icon->SetEnabled(true);
    // The localized title is itself a pattern: argument 0 is TextA and argument 1 the reward's
    // name.
    popup_text::Write(goalTitleText, CompositeFormat::Format(Localization::Get(names::kHostGoalTitleKey),
                                                             {UiStringConstants::TextA, goal->reward->GetName()}));
    popup_text::Write(goalText, goal->reward->GetDescription());
    if (widget != nullptr) {
      widget->Show(goal);
      widget->SetPopupMode(true);
    }
    return;
  }
  // The popup can be shown for one host after another, so what an earlier goal left in the icon,
  // title and widget is switched off or emptied here.
  if (engine::ui::Image* icon = goalIcon.Get()) icon->SetEnabled(false);
  popup_text::Write(goalTitleText, "");
  popup_text::Write(goalText, Localization::Get(names::kHostNoGoalKey));
  if (widget != nullptr) widget->GetGameObject().SetActive(false);
}

void HostDetailPopup::RefreshRewards(UpgradeHost& host) {
  const HexTile* tile = TileOf(host);
  const GoalSlot* slot = tile != nullptr ? tile->goalSlot.Get() : nullptr;
  const TileRewards* rewards = slot != nullptr ? slot->rewards.Get() : nullptr;
  const AssetRegistry* assets = AssetRegistry::Instance();
  for (std::size_t i = 0; i < rewardIcons.size(); ++i) {
    engine::ui::Image* image = rewardIcons[i].Get();
    // Each of the seven slots must be assigned; unlike the goal icon and the prompt images, a
    // missing one throws.
    if (image == nullptr) throw engine::MissingReferenceError("HostDetailPopup: a reward image is missing");
    // Slots follow kRewardKinds, not numeric order: slot 0 is kind 3 and slot 4 is kind 7. The
    // kind also indexes UnlockableIcons, which therefore needs at least eight entries. The table
    // and rewardIcons must keep the same length.
    const std::int32_t kind = kRewardKinds[i];
    image->SetSprite(assets != nullptr ? assets->UnlockableIcons[static_cast<std::size_t>(kind)].Get() : nullptr);
    // A host without tile rewards hides all the icons.
    image->GetGameObject().SetActive(rewards != nullptr && rewards->HasGranted(kind));
  }
}

void HostDetailPopup::RefreshFigures(UpgradeHost& host) {
  popup_text::Write(statsHeading, Localization::Get(names::kHostStatsHeadingKey));
  popup_text::Write(damageLabel, Localization::Get(names::kHostDamageKey));
  popup_text::Write(rangeLabel, Localization::Get(names::kHostRangeKey));
  popup_text::Write(rateLabel, Localization::Get(names::kHostRateKey));
  popup_text::Write(killsLabel, Localization::Get(names::kHostKillsKey));
  popup_text::Write(freePointsLabel, Localization::Get(names::kHostFreePointsKey));
  popup_text::Write(pointsLabel, Localization::Get(names::kPointsLabelKey));
  // The two listeners do not reach these figures, so a changed damage, range, rate or point count
  // appears only after Refresh or another Show.
  const AttackerBase& attacker = Attacker(host);
  popup_text::Write(damageText, popup_text::OneValue(popup_text::OneDecimal(attacker.GetDamage())));
  popup_text::Write(rangeText, popup_text::OneValue(popup_text::OneDecimal(attacker.GetRange())));
  popup_text::Write(rateText, popup_text::OneValue(popup_text::OneDecimal(attacker.GetRate())));
  // AvailablePoints is static and so the same whichever host is shown, while FreePoints is asked
  // of this host.
  popup_text::Write(pointsText, popup_text::OneValue(UpgradeHost::AvailablePoints()));
  popup_text::Write(freePointsText, popup_text::OneValue(host.FreePoints()));
}

void HostDetailPopup::RefreshKills() {
  const UpgradeHost& host = popup_text::Require(target, "HostDetailPopup: no host");
  popup_text::Write(killsText, popup_text::OneValue(host.GetKillCount()));
}

void HostDetailPopup::RefreshMode() {
  UpgradeHost& host = popup_text::Require(target, "HostDetailPopup: no host");
  const std::int32_t mode = Attacker(host).targetMode;
  popup_text::Write(modeNameText, ModeText(names::kModeNameKeyPattern, mode));
  popup_text::Write(modeText, ModeText(names::kModeTextKeyPattern, mode));
}

void HostDetailPopup::RefreshPrompts() {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  // Without an icon library the prompts keep the sprites they had.
  if (icons == nullptr) return;
  engine::ui::Sprite* first = nullptr;
  engine::ui::Sprite* second = nullptr;
  if (InputMode::IsGamepadMode()) {
    first = icons->IconForButton(InputPlayer::First, kFirstPadButton);
    second = icons->IconForButton(InputPlayer::First, kSecondPadButton);
  } else {
    // The two keyboard prompts use different lookups: the first goes by key, T, and the second by
    // logical button number, like the gamepad ones.
    first = icons->IconForControlIndex(static_cast<int>(engine::Key::T));
    second = icons->IconForButton(InputPlayer::First, kSecondKeyButton);
  }
  if (engine::ui::Image* image = firstPrompt.Get()) image->SetSprite(first);
  if (engine::ui::Image* image = secondPrompt.Get()) image->SetSprite(second);
}

void HostDetailPopup::OnEnable() {
  // Refreshed here as well as on change, because bindings altered while the popup was disabled
  // were not heard.
  RefreshPrompts();
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&HostDetailPopup::RefreshPrompts>(this));
}

void HostDetailPopup::OnDisable() { bindingsSubscription_ = engine::Subscription(); }

}  // namespace gamecore

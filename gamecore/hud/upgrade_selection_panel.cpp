// UpgradeSelectionPanel: opening, kind selection, applying an upgrade and the panel's input.
#include "gamecore/hud/upgrade_selection_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/input/key.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/upgrade_base.h"
#include "gamecore/combat/upgrade_factory.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/hud_glyphs.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/hud/upgrade_kind_button.h"
#include "gamecore/hud/upgrade_option_entry.h"
#include "gamecore/hud/upgrade_option_group.h"
#include "gamecore/hud/widgets/ui_string_constants.h"
#include "gamecore/input/input_state.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

// Lets the player spend points on one host, with two ways to buy. Open stores the host, picks the
// first visible kind button and hands its kind to SelectKind, which refreshes the option groups;
// the matching group writes its first row's upgrade into ShownUpgrade, and highlighting a row
// replaces it. ApplySelected works on ShownUpgrade and SelectedKind: an ordinary kind adds the
// upgrade to the host, while the gated kind spends a free point and grants the host's tile an
// unlockable, which can make another kind button visible. Close must follow Open, as it undoes the
// input context and the subscription.
constexpr std::int32_t kAchievementUpgradeBought = 3;
constexpr std::int32_t kAchievementAllOfAKind = 15;
constexpr std::int32_t kAchievementAttackerKinds = 6;
constexpr std::int32_t kAchievementGatedBought = 2;
// Matches the seven gated ids, 52 to 58, which map to seven different kinds; three kinds used so
// far give a progress of 3/7, about 0.43.
constexpr std::size_t kAttackerKindCount = 7;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void Unlock(std::int32_t id) {
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Unlock(id);
}

bool InUpgradeTutorial() {
  return SessionController::GetLevelId() == hud_names::kUpgradeTutorialLevel &&
         !SessionController::HasLevelFlag(UpgradeSelectionPanel::kTutorialFlag);
}

}  // namespace

engine::Event<>& UpgradeSelectionPanel::UpgradeApplied() {
  static engine::Event<> event("gamecore::UpgradeSelectionPanel::UpgradeApplied");
  return event;
}

std::int32_t UpgradeSelectionPanel::GatedKindOf(std::int32_t upgradeId) { return UpgradeFactory::GatedKindOf(upgradeId); }

// Covers a panel destroyed while open: the delegate holds a bare pointer to it, so the
// subscription must end here too.
void UpgradeSelectionPanel::OnDestroy() { glyphSubscription_ = engine::Subscription(); }

// Null in three cases: no live host, a host without a tile, or a tile without a rewards component.
TileRewards* UpgradeSelectionPanel::HostRewards() const {
  const UpgradeHost* host = Host.Get();
  const HexTile* tile = host != nullptr ? UpgradeHost::TileOf(*host) : nullptr;
  return tile != nullptr ? tile->GetGameObject().GetComponent<TileRewards>() : nullptr;
}

void UpgradeSelectionPanel::WarnMissingRewards() {
  const UpgradeHost* host = Host.Get();
  if (host == nullptr || !warnedHosts_.insert(host->Id()).second) return;
  engine::Debug::LogWarning(hud_names::kHostWithoutRewards + host->Describe(), host);
}

// The ordinary and gated buttons show for every host, the others only when the tile was granted
// their kind: with kind 3 granted, buttons 0, 3 and 12 show, and without a rewards record just 0
// and 12. The result is the first shown button in list order, or null.
const UpgradeKindButton* UpgradeSelectionPanel::RefreshButtonVisibility(bool markersOn) {
  const TileRewards* rewards = HostRewards();
  if (rewards == nullptr) WarnMissingRewards();
  const UpgradeKindButton* firstShown = nullptr;
  for (const auto& ref : KindButtons) {
    UpgradeKindButton* button = ref.Get();
    if (button == nullptr) continue;
    const bool granted = rewards != nullptr && std::any_of(rewards->granted.begin(), rewards->granted.end(),
                                                           [&](const auto& u) { return u != nullptr && u->Id() == button->Kind; });
    const bool shown = granted || button->Kind == kOrdinaryKind || button->Kind == kGatedKind;
    button->GetGameObject().SetActive(shown);
    // With markersOn false the markers are left as they are, so Open clears them itself
    // beforehand.
    if (markersOn) {
      if (engine::GameObject* marker = button->Marker.Get()) marker->SetActive(button->Kind != kGatedKind);
    }
    if (shown && firstShown == nullptr) firstShown = button;
  }
  return firstShown;
}

void UpgradeSelectionPanel::Open(UpgradeHost& host) {
  Host = &host;
  SelectedKind = kGatedKind;
  const bool markersOn = InUpgradeTutorial() && ScoringGroup::AvailableUpgradePoints() > 0;
  if (!markersOn) {
    for (const auto& ref : KindButtons) {
      const UpgradeKindButton* button = ref.Get();
      if (engine::GameObject* marker = button != nullptr ? button->Marker.Get() : nullptr) marker->SetActive(false);
    }
  }
  if (const UpgradeKindButton* first = RefreshButtonVisibility(markersOn)) SelectedKind = first->Kind;
  SelectKind(SelectedKind);
  RefreshPoints();
  GetGameObject().SetActive(true);
  InputContextStack::Push(InputContext::UpgradePanel);
  glyphSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&UpgradeSelectionPanel::RefreshConfirmGlyph>(this));
  RefreshConfirmGlyph();
  RefreshLabels();
}

void UpgradeSelectionPanel::Close() {
  GetGameObject().SetActive(false);
  glyphSubscription_ = engine::Subscription();
  InputContextStack::PopIfTop(InputContext::UpgradePanel);
}

void UpgradeSelectionPanel::SelectKind(std::int32_t kind) {
  SelectedKind = kind;
  bool hideMarkers = true;
  // Markers survive only while the tutorial runs, points are left and the gated kind is selected;
  // picking another kind sets the flag, which ends the tutorial state.
  if (InUpgradeTutorial() && ScoringGroup::AvailableUpgradePoints() > 0) {
    if (kind != kGatedKind) {
      SessionController::SetLevelFlag(kTutorialFlag);
    } else {
      hideMarkers = false;
    }
  }
  for (const auto& ref : KindButtons) {
    UpgradeKindButton* button = ref.Get();
    if (button == nullptr) continue;
    if (engine::ui::Image* icon = button->Icon.Get()) {
      icon->SetSprite(button->Kind == SelectedKind ? UnlockableFactory::IconOf(button->Kind)
                                                   : UnlockableFactory::AltIconOf(button->Kind));
    }
    if (hideMarkers) {
      if (engine::GameObject* marker = button->Marker.Get()) marker->SetActive(false);
    }
  }
  if (UpgradeHost* host = Host.Get()) {
    for (const auto& ref : Groups) {
      UpgradeOptionGroup* group = ref.Get();
      if (group == nullptr) continue;
      // Each group is refreshed, but only one of this kind selects its first row, so the shown
      // upgrade comes from the group made visible below. That group must have a live first row,
      // else RefreshAll throws.
      group->RefreshAll(*host, group->Kind == SelectedKind, false);
      group->GetGameObject().SetActive(group->Kind == SelectedKind);
    }
  }
  RefreshLabels();
  std::string description;
  if (kind == kGatedKind) {
    description = Localization::Get(hud_names::kUpgradeKind12Key);
  } else {
    std::string name;
    if (kind == kOrdinaryKind) {
      name = Localization::Get(hud_names::kUpgradeKind0Key);
    } else if (const auto unlockable = UnlockableFactory::Create(kind)) {
      name = unlockable->GetName();
    }
    description = CompositeFormat::Format(Localization::Get(hud_names::kUpgradeKindFormatKey),
                                          {UiStringConstants::TextC, name});
  }
  SetText(KindDescriptionText, description);
}

std::size_t UpgradeSelectionPanel::IndexOfSelectedKind() const {
  for (std::size_t i = 0; i < KindButtons.size(); ++i) {
    const UpgradeKindButton* button = KindButtons[i].Get();
    if (button != nullptr && button->Kind == SelectedKind) return i;
  }
  // No match counts as index 0, so Step then moves on from the first button.
  return 0;
}

// Walks the buttons with wrap-around and skips hidden ones: with three, -1 from index 0 goes to 2
// and +1 from 2 goes to 0. The index is unsigned, hence the separate test for 0. After count steps
// the walk is back at its start, so a lone visible button is selected again, and with none visible
// nothing happens.
void UpgradeSelectionPanel::Step(int direction) {
  const std::size_t count = KindButtons.size();
  if (count == 0) return;
  std::size_t index = IndexOfSelectedKind();
  for (std::size_t steps = 0; steps < count; ++steps) {
    index = direction < 0 ? (index == 0 ? count - 1 : index - 1) : (index + 1) % count;
    const UpgradeKindButton* button = KindButtons[index].Get();
    if (button != nullptr && button->GetGameObject().ActiveInHierarchy()) {
      SelectKind(button->Kind);
      return;
    }
  }
}

void UpgradeSelectionPanel::SelectPreviousKind() { Step(-1); }
void UpgradeSelectionPanel::SelectNextKind() { Step(+1); }

void UpgradeSelectionPanel::ShowUpgrade(std::shared_ptr<UpgradeBase> upgrade) {
  ShownUpgrade = std::move(upgrade);
  // A null upgrade empties ShownUpgrade, which makes ApplySelected do nothing, but the old texts
  // stay in place.
  if (ShownUpgrade == nullptr) return;
  SetText(UpgradeNameText, ShownUpgrade->GetName());
  SetText(UpgradeDescriptionText, ShownUpgrade->GetDescription());
}

void UpgradeSelectionPanel::RefreshLabels() {
  SetText(LabelA, Localization::Get(hud_names::kUpgradeLabelKeyA));
  SetText(LabelB, Localization::Get(hud_names::kUpgradeLabelKeyB));
  SetText(ApplyLabel, Localization::Get(SelectedKind == kGatedKind ? hud_names::kUpgradeApplyGatedKey
                                                                   : hud_names::kUpgradeApplyKey));
  RefreshPoints();
}

void UpgradeSelectionPanel::RefreshPoints() {
  const UpgradeHost* host = Host.Get();
  SetText(HostPointsText, IntStringCache::ToText(host != nullptr ? host->freePoints : 0));
  SetText(PoolPointsText, IntStringCache::ToText(ScoringGroup::AvailableUpgradePoints()));
}

void UpgradeSelectionPanel::RefreshConfirmGlyph() {
  engine::ui::Image* glyph = ConfirmGlyph.Get();
  if (glyph == nullptr) return;
  if (HudGlyphs::IsGamepad()) {
    glyph->SetSprite(HudGlyphs::Pad(PlatformServices::IsStandardConfirmLayout() ? LogicalButton::South : LogicalButton::East));
  } else {
    glyph->SetSprite(HudGlyphs::Key(InputKey::Enter));
  }
}

std::int32_t UpgradeSelectionPanel::GatedUnlockKind() const {
  return ShownUpgrade != nullptr ? GatedKindOf(ShownUpgrade->Id()) : 0;
}

void UpgradeSelectionPanel::ApplySelected() {
  UpgradeHost* host = Host.Get();
  if (host == nullptr || ShownUpgrade == nullptr) return;
  if (host->HasUpgrade(ShownUpgrade->Id())) return;
  // A pool or free points at or below 0 refuse: the shared pool can go negative.
  if (SelectedKind == kGatedKind ? host->freePoints <= 0 : ScoringGroup::AvailableUpgradePoints() <= 0) return;
  if (!ShownUpgrade->CanUnlock(*host)) return;
  if (SelectedKind != kGatedKind) {
    // Listeners run before the host is given the upgrade, so one that queries the host still sees
    // the old state.
    UpgradeApplied().Raise();
    host->AddUpgrade(ShownUpgrade);
    Unlock(kAchievementUpgradeBought);
    for (const auto& ref : Groups) {
      UpgradeOptionGroup* group = ref.Get();
      if (group == nullptr || group->Kind != SelectedKind) continue;
      // keepSelection is true so that a purchase does not throw the player back to the first row;
      // ShownUpgrade stays the one just bought.
      group->RefreshAll(*host, true, true);
      std::int32_t owned = 0;
      for (const auto& entry : group->Entries) {
        const UpgradeOptionEntry* e = entry.Get();
        if (e != nullptr && host->HasUpgrade(e->UpgradeId)) ++owned;
      }
      // Counts dead rows too, while owned counts live ones, so full progress needs every row alive
      // and owned: 3 of 5 gives 0.6.
      const auto count = static_cast<std::int32_t>(group->Entries.size());
      PlatformServices::SetStat(hud_names::kUpgradesOwnedStat, owned);
      PlatformServices::SetAchievementProgress(kAchievementAllOfAKind,
                                               count > 0 ? static_cast<float>(owned) / static_cast<float>(count) : 0.0f);
      if (owned == count) Unlock(kAchievementAllOfAKind);
    }
    RefreshPoints();
    ScoringGroup::RefreshAllHostIndicators();
    return;
  }
  // A gated buy grants the host's tile an unlockable; without a rewards record there is
  // nowhere to keep the grant, so the buy is refused before anything is spent.
  TileRewards* rewards = HostRewards();
  if (rewards == nullptr) {
    WarnMissingRewards();
    return;
  }
  host->freePoints -= 1;
  host->RefreshIndicators();
  // Must be read before SelectKind below, which replaces ShownUpgrade with the first row's: id 52
  // gives kind 3.
  const std::int32_t kind = GatedUnlockKind();
  const std::shared_ptr<UnlockableBase> unlockable = UnlockableFactory::Create(kind);
  if (ProgressStore* progress = ProgressStore::Instance()) {
    std::vector<std::int32_t>& kinds = progress->Data.usedUnlockables;
    // Each kind is recorded once, so granting the same kind to another tile does not raise the
    // count.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    const auto count = static_cast<std::int32_t>(kinds.size());
    PlatformServices::SetStat(hud_names::kAttackerKindsStat, count);
    PlatformServices::SetAchievementProgress(kAchievementAttackerKinds,
                                             static_cast<float>(count) / static_cast<float>(kAttackerKindCount));
    if (kinds.size() == kAttackerKindCount) Unlock(kAchievementAttackerKinds);
  }
  if (unlockable != nullptr) rewards->AddGranted(unlockable);
  if (unlockable != nullptr) host->ApplyUnlockable(*unlockable);
  Unlock(kAchievementGatedBought);
  // Has to follow AddGranted, or the new kind's button would stay hidden.
  RefreshButtonVisibility(false);
  // Reselecting the same kind recomputes the rows for the reduced free points and moves the
  // selection to the first row.
  SelectKind(SelectedKind);
  // This is the hub's event, not the panel's own: it fires after the grant is in place, whereas
  // the ordinary path raises its event before the add.
  GameplayEventHub::UpgradeApplied().Raise();
}

void UpgradeSelectionPanel::Update() {
  const bool previous = InputState::WasKeyPressed(InputKey::Q) || InputState::WasPressed(LogicalButton::LeftShoulder);
  const bool next = InputState::WasKeyPressed(InputKey::E) || InputState::WasPressed(LogicalButton::RightShoulder);
  // One action a frame, in this order: Q and E pressed together step back, and a confirm in the
  // same frame as a step is ignored.
  if (previous) {
    SelectPreviousKind();
  } else if (next) {
    SelectNextKind();
  } else if (InputState::WasKeyPressed(InputKey::Enter) ||
             InputState::WasPressed(static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId()))) {
    ApplySelected();
  } else if (InputState::TryConsumeMousePress(MouseButtonId::Right, true)) {
    Close();
  }
}

}  // namespace gamecore

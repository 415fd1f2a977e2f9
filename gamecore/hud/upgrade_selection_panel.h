// UpgradeSelectionPanel: the modal panel in which the player spends upgrade points on an
// upgrade host. It pushes the upgrade-panel input context, shows one button per unlockable kind
// the host's tile offers and, for the selected kind, its option group; confirming applies the
// shown upgrade. Ordinary upgrades draw on the shared pool; the gated upgrades (kind 12, ids 52
// to 58) spend one of the host's free points and grant the host's tile an attacker unlockable
// instead. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"

namespace gamecore {

class UpgradeBase;
class UpgradeHost;
class UpgradeKindButton;
class UpgradeOptionGroup;
class TileRewards;

class UpgradeSelectionPanel : public engine::Component {
 public:
  static constexpr std::int32_t kOrdinaryKind = 0;
  static constexpr std::int32_t kGatedKind = 12;
  // The one-time level flag the upgrade tutorial's markers wait for.
  static constexpr std::int32_t kTutorialFlag = 5;

  // Raised each time an ordinary upgrade is applied, before the host adds it.
  static engine::Event<>& UpgradeApplied();
  // Drops the event's listeners (process and test reset).
  static void Reset() { UpgradeApplied().RemoveAllListeners(); }

  engine::Ref<engine::ui::Text> KindDescriptionText;
  std::vector<engine::Ref<UpgradeKindButton>> KindButtons;
  engine::Ref<engine::ui::Text> LabelB;
  engine::Ref<engine::ui::Text> PoolPointsText;
  engine::Ref<engine::ui::Text> LabelA;
  engine::Ref<engine::ui::Text> HostPointsText;
  engine::Ref<engine::ui::Text> UpgradeNameText;
  engine::Ref<engine::ui::Text> UpgradeDescriptionText;
  std::vector<engine::Ref<UpgradeOptionGroup>> Groups;
  engine::Ref<engine::ui::Text> ApplyLabel;
  engine::Ref<engine::ui::Image> ConfirmGlyph;
  engine::Ref<UpgradeHost> Host;
  std::int32_t SelectedKind = kGatedKind;
  std::shared_ptr<UpgradeBase> ShownUpgrade;

  void Open(UpgradeHost& host);
  void Close();
  void ApplySelected();
  void SelectKind(std::int32_t kind);
  void SelectPreviousKind();
  void SelectNextKind();
  void ShowUpgrade(std::shared_ptr<UpgradeBase> upgrade);
  void RefreshLabels();
  void RefreshPoints();
  void RefreshConfirmGlyph();
  std::size_t IndexOfSelectedKind() const;
  std::int32_t GatedUnlockKind() const;

  // The unlockable kind a gated upgrade grants: 52 to 3, 53 to 1, 54 to 2, 55 to 4, 56 to 7,
  // 57 to 5, 58 to 6; 0 for every other id.
  static std::int32_t GatedKindOf(std::int32_t upgradeId);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The kind buttons' visibility by the host tile's granted kinds; returns the first shown
  // button's kind, or none.
  const UpgradeKindButton* RefreshButtonVisibility(bool markersOn);
  TileRewards* HostRewards() const;
  // Once per host: a host tile without rewards is treated as having been granted nothing.
  void WarnMissingRewards();
  void Step(int direction);

  engine::Subscription glyphSubscription_;
  std::set<engine::ObjectId> warnedHosts_;
};

}  // namespace gamecore

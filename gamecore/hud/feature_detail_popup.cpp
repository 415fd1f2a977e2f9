// FeatureDetailPopup: the goal, hit-point, perk and tier sections and the perk listeners.
#include "gamecore/hud/feature_detail_popup.h"

#include <cmath>
#include <cstdint>

#include "engine/core/object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/goal_type.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"
#include "gamecore/hud/widgets/ui_string_constants.h"

namespace gamecore {
namespace {

namespace names = popup_names;

// Shows a tile feature's goal, modifier, value and perk, and keeps the perk's tier up to date
// while the popup is open. Show stores the feature, attaches RefreshPerkTier to two events of its
// perk and runs a full Refresh; afterwards those events rewrite only the tier section. Hide
// detaches the same listeners. The perk is not stored but looked up through target each time, so
// target has to be set before Show subscribes and still be set when Hide unsubscribes. The table
// holds the use counts at which tiers 1 to 5 begin, in rising order, as TierOf requires.
constexpr int kTierThresholds[5] = {50, 100, 200, 500, 1000};

// Show and Hide both build their delegates here, so that Remove names the same method and popup as
// Add did.
engine::Delegate<void()> TierListener(FeatureDetailPopup* popup) {
  return engine::Delegate<void()>::Member<&FeatureDetailPopup::RefreshPerkTier>(popup);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// Counts the thresholds reached: 49 uses give 0, 50 give 1 and 1000 or more give 5. The index is
// checked before the table is read, so entry 5 is not touched.
int FeatureDetailPopup::TierOf(int uses) {
  int tier = 0;
  while (tier < 5 && uses >= kTierThresholds[tier]) ++tier;
  return tier;
}

// Returns null when the target is gone as well as when the feature has no perk, so callers need a
// single check for both.
PerkBase* FeatureDetailPopup::Perk() const {
  const TileFeature* feature = target.Get();
  return feature != nullptr ? feature->GetGameObject().GetComponentInChildren<PerkBase>(true) : nullptr;
}

void FeatureDetailPopup::Show(TileFeature& feature) {
  OpenAsCurrent();
  // Has to precede Perk(), which would otherwise search the feature shown before, or none.
  target = &feature;
  if (PerkBase* perk = Perk()) {
    perk->UsedEvent.Add(TierListener(this));
    perk->TierRaised.Add(TierListener(this));
  }
  Refresh();
}

void FeatureDetailPopup::Hide() {
  // A popup that is no longer current must not clear the current entry, which may belong to
  // another popup by now.
  if (!engine::IsAlive(this) || !IsCurrent(this)) return;
  GetGameObject().SetActive(false);
  ClearCurrent();
  // target is left set on purpose of this lookup: clearing it first would make Perk() return null
  // and leave both listeners attached.
  if (PerkBase* perk = Perk()) {
    perk->UsedEvent.Remove(TierListener(this));
    perk->TierRaised.Remove(TierListener(this));
  }
}

void FeatureDetailPopup::Refresh() {
  popup_text::Write(titleText, Localization::Get(names::kFeatureTitleKey));
  popup_text::Write(subtitleText, Localization::Get(names::kFeatureSubtitleKey));
  TileFeature& feature = popup_text::Require(target, "FeatureDetailPopup: no feature");

  const HexTile* tile = feature.tile.Get();
  // Any missing link, whether tile, slot or goal, counts as having no goal and leads to the branch
  // that hides the section.
  const GoalSlot* slot = tile != nullptr ? tile->goalSlot.Get() : nullptr;
  const GoalBase* goal = slot != nullptr ? slot->CurrentGoal().get() : nullptr;
  GoalStatusWidget* widget = goalWidget.Get();
  if (goal != nullptr) {
    SetActive(goalSection, true);
    if (engine::ui::Image* icon = goalIcon.Get()) {
      icon->SetEnabled(true);
      icon->SetSprite(goal->GetIcon());
    }
    // The goal type is first turned into a localization key, and the localized name is then
    // inserted into the title text.
    const std::string typeName =
        Localization::Get(CompositeFormat::Format(names::kGoalTypeKeyPattern, {GoalTypeName(static_cast<std::int32_t>(goal->GoalType()))}));
    popup_text::Write(goalTitleText, CompositeFormat::Format(Localization::Get(names::kFeatureGoalTitleKey),
                                                             {UiStringConstants::TextA, typeName}));
    popup_text::Write(goalText, goal->GetDescription());
    if (widget != nullptr) {
      widget->Show(goal);
      widget->SetPopupMode(true);
    }
  } else {
    // The texts are blanked as well as hidden, so nothing of a previously shown feature's goal
    // remains in them.
    SetActive(goalSection, false);
    if (engine::ui::Image* icon = goalIcon.Get()) icon->SetEnabled(false);
    popup_text::Write(goalTitleText, "");
    popup_text::Write(goalText, "");
    if (widget != nullptr) widget->GetGameObject().SetActive(false);
  }

  // Without the modifier on the feature's object the refresh stops here.
  const HitPointModifier* modifier = feature.GetComponent<HitPointModifier>();
  if (modifier == nullptr) return;
  // The value is handed on as whole tenths, cut toward zero: 1.25 becomes 12.
  const auto tenths = static_cast<std::int64_t>(std::trunc(10.0f * modifier->CurrentValue()));
  popup_text::Write(hitPointText, CompositeFormat::Format(Localization::Get(names::kHitPointModifierKey),
                                                          {std::string(IntStringCache::ToText(tenths))}));
  popup_text::Write(featureLabel, Localization::Get(names::kFeatureValueLabelKey));
  popup_text::Write(featureValueText, IntStringCache::ToText(feature.creaturesPerWave));

  if (const PerkBase* perk = Perk()) {
    if (engine::ui::Image* icon = perkIcon.Get()) {
      icon->SetSprite(perk->GetIcon().Get());
      icon->SetEnabled(true);
    }
    popup_text::Write(perkTitleText, CompositeFormat::Format(Localization::Get(names::kPerkTitleKey),
                                                             {UiStringConstants::TextD, perk->GetName()}));
    popup_text::Write(perkText, perk->GetDescription());
  } else {
    // The popup is reused for other features, so the icon and texts of an earlier perk have to be
    // removed here.
    if (engine::ui::Image* icon = perkIcon.Get()) icon->SetEnabled(false);
    popup_text::Write(perkTitleText, "");
    popup_text::Write(perkText, "");
  }
  // Called for a feature without a perk too, since it is this call that hides the tier section.
  RefreshPerkTier();
}

// Also runs as the listener for perk uses and tier rises, so it looks the perk up anew and relies
// on nothing that Refresh worked out.
void FeatureDetailPopup::RefreshPerkTier() {
  const PerkBase* perk = Perk();
  if (perk == nullptr) {
    SetActive(tierSection, false);
    return;
  }
  const int uses = perk->UseCount();
  // Derived from the use count on each call, so the tier and the progress text below always agree.
  const int tier = TierOf(uses);
  SetActive(tierSection, true);
  popup_text::Write(tierCaption, Localization::Get(names::kTierCaptionKey));
  popup_text::Write(tierLabel, Localization::Get(names::kTierLabelKey));
  popup_text::Write(tierText, IntStringCache::ToText(tier));
  popup_text::Write(perkValueText, perk->GetSummary());
  // 120 uses are tier 2, so the text pairs 120 with 200, the next threshold. At tier 5 there is no
  // next entry to read, and the text is empty.
  popup_text::Write(tierProgressText,
                    tier < 5 ? IntStringCache::ToText(uses) + names::kTierProgressSeparator + IntStringCache::ToText(kTierThresholds[tier])
                             : std::string());
}

}  // namespace gamecore

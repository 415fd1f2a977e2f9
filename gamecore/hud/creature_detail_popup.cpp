// CreatureDetailPopup: the creature's title, effects and figures.
#include "gamecore/hud/creature_detail_popup.h"

#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/growth_effect.h"
#include "gamecore/combat/hunted_creature.h"
#include "gamecore/combat/regeneration_effect.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/spawn_on_death_effect.h"
#include "gamecore/combat/spawner_effect.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"

namespace gamecore {
namespace {

namespace names = popup_names;

// Shows a creature's title, effect icons and figures, and keeps the figures current while the
// popup is up. Show fills everything once and then listens to the creature's change event, which
// calls RefreshStats; Hide closes the popup and removes the listener. Adding and removing both
// build the delegate here, from the same method and popup, so that the removal matches what was
// added.
engine::Delegate<void()> StatsListener(CreatureDetailPopup* popup) {
  return engine::Delegate<void()>::Member<&CreatureDetailPopup::RefreshStats>(popup);
}

}  // namespace

void CreatureDetailPopup::Show(Creature& creature) {
  // Set before Refresh, which reads the creature from this reference.
  target = &creature;
  Refresh();
  creature.changed.Add(StatsListener(this));
  OpenAsCurrent();
}

void CreatureDetailPopup::Hide() {
  // Only the current popup may go on: a late call on another one would otherwise clear the current
  // popup, which is not its own.
  if (!engine::IsAlive(this) || !IsCurrent(this)) return;
  GetGameObject().SetActive(false);
  ClearCurrent();
  // The creature may have been destroyed while the popup was up; then there is no event left to
  // detach from.
  if (Creature* creature = target.Get()) creature->changed.Remove(StatsListener(this));
}

void CreatureDetailPopup::Refresh() {
  Creature& creature = popup_text::Require(target, "CreatureDetailPopup: no creature");
  // The hunted type affects only the title; icons and figures are handled alike for both.
  const bool hunted = dynamic_cast<HuntedCreature*>(&creature) != nullptr;
  popup_text::Write(titleText, Localization::Get(hunted ? names::kHuntedCreatureTitleKey : names::kCreatureTitleKey));
  // The order is the contract with effectIcons: entry i decides icon i, so slot 0 is armour and
  // slot 6 the flag effect. A new effect needs an entry here and an icon at the same index.
  const bool carried[7] = {creature.HasEffect<ArmourEffect>(),       creature.HasEffect<SpawnOnDeathEffect>(),
                           creature.HasEffect<SpawnerEffect>(),      creature.HasEffect<ShieldEffect>(),
                           creature.HasEffect<RegenerationEffect>(), creature.HasEffect<GrowthEffect>(),
                           creature.HasEffect<FlagEffect>()};
  for (std::size_t i = 0; i < effectIcons.size(); ++i) {
    if (engine::Component* icon = effectIcons[i].Get()) icon->GetGameObject().SetActive(carried[i]);
  }
  RefreshStats();
}

// Runs on every change event as well as from Refresh, so it rewrites only the labels and figures.
// The title and the effect icons are updated only by a full Refresh.
void CreatureDetailPopup::RefreshStats() {
  Creature& creature = popup_text::Require(target, "CreatureDetailPopup: no creature");
  popup_text::Write(hitPointLabel, Localization::Get(names::kCreatureHitPointsKey));
  popup_text::Write(speedLabel, Localization::Get(names::kCreatureSpeedKey));
  // Both figures lose their fraction without rounding: 12.9 of 50 shows as 12 and 50, and a
  // creature with 0.6 left shows 0.
  const auto hitPoints = static_cast<std::int64_t>(std::trunc(creature.hitPoints));
  const auto maximum = static_cast<std::int64_t>(std::trunc(creature.maxHitPoints));
  popup_text::Write(hitPointText,
                    IntStringCache::ToText(hitPoints) + names::kHitPointSeparator + IntStringCache::ToText(maximum));
  // Speed keeps one decimal, unlike the whole hit points.
  popup_text::Write(speedText, popup_text::OneValue(popup_text::OneDecimal(creature.speed)));
}

}  // namespace gamecore

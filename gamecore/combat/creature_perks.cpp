// PerkBase (trigger, uses, tiers, texts) and the effects of the nine perks.
#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/armour_perk.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/flag_perk.h"
#include "gamecore/combat/growth_effect.h"
#include "gamecore/combat/growth_perk.h"
#include "gamecore/combat/heal_perk.h"
#include "gamecore/combat/hit_point_perk.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/shield_perk.h"
#include "gamecore/combat/spawn_on_death_effect.h"
#include "gamecore/combat/spawn_on_death_perk.h"
#include "gamecore/combat/spawner_effect.h"
#include "gamecore/combat/spawner_perk.h"
#include "gamecore/combat/speed_perk.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

// --- texts ---

std::string PerkBase::KindName(PerkKind kind) {
  // Indexed by the enum's value, so the order must follow PerkKind. The names are also parts of
  // the localization keys, so a changed spelling would miss its texts.
  static constexpr const char* kNames[] = {"Armour", "Growth", "HitPoint", "Heal", "Flag",
                                           "Spawner", "Shield", "Speed", "SpawnOnDeath"};
  const auto index = static_cast<std::size_t>(kind);
  return index < std::size(kNames) ? kNames[index] : "";
}

// Yields an empty reference when there is no registry or its icon list is too short for this kind.
engine::Ref<engine::ui::Sprite> PerkBase::GetIcon() const {
  const AssetRegistry* assets = AssetRegistry::Instance();
  const auto index = static_cast<std::size_t>(Kind());
  if (assets == nullptr || index >= assets->PerkIcons.size()) return {};
  return assets->PerkIcons[index];
}

std::string PerkBase::GetName() const { return Localization::Get("perk." + KindName(Kind()) + ".name"); }
std::string PerkBase::GetSummary() const { return Localization::Get("perk." + KindName(Kind()) + ".summary"); }

std::string PerkBase::GetDescription() const {
  const std::string text = Localization::Get("perk." + KindName(Kind()) + ".description");
  try {
    return CompositeFormat::Format(text, {FormatArg(static_cast<std::int64_t>(DescriptionNumber()))});
  } catch (const std::exception&) {
    // A text whose placeholders cannot be formatted is shown raw instead of letting the exception
    // reach the caller.
    return text;
  }
}

// Fetches the text without formatting it, so this perk's description carries no number.
std::string FlagPerk::GetDescription() const { return Localization::Get("perk." + KindName(Kind()) + ".description"); }

// --- uses and tiers ---

std::int32_t PerkBase::Boost(std::int32_t value) const {
  if (!boosted) return value;
  // The cast drops the fraction: with a factor of 1.5, a value of 5 would become 7.
  return static_cast<std::int32_t>(static_cast<float>(value) * kBoostFactor);
}

// Tested from the highest bound down, so the first match is the tier: 199 uses give 2, 200 give 3.
// The bounds are repeated in ThresholdOfTier and must change together.
std::int32_t PerkBase::GetTier() const {
  if (uses >= 1000) return 5;
  if (uses >= 500) return 4;
  if (uses >= 200) return 3;
  if (uses >= 100) return 2;
  if (uses >= 50) return 1;
  return 0;
}

// Gives the uses at which tier k is left for the next one, not those that reach k: k = 1 returns
// 100, where GetTier starts to return 2. The last tier has no next one and gets 0.
std::int32_t PerkBase::ThresholdOfTier(std::int32_t k) {
  switch (k) {
    case 0: return 50;
    case 1: return 100;
    case 2: return 200;
    case 3: return 500;
    case 4: return 1000;
    default: return 0;
  }
}

void PerkBase::FindStars() {
  // The search starts at the parent, so the stars may sit beside the perk's object as well as
  // below it. Without a parent there is no display.
  const engine::GameObject* parent = GetGameObject().Parent();
  stars = parent != nullptr ? parent->GetComponentInChildren<PerkTierStars>(true) : nullptr;
}

void PerkBase::Start() {
  FindStars();
  const PerkTierStars* display = stars.Get();
  if (display == nullptr) return;
  for (std::size_t i = 0; i < display->starObjects.size(); ++i) {
    // Star i is on from tier i upwards: tier 2 lights the objects 0, 1 and 2.
    if (engine::GameObject* star = display->starObjects[i].Get()) star->SetActive(tier >= static_cast<std::int32_t>(i));
  }
  // Runs after the stars show the stored tier, so a tier that the use count has already passed is
  // raised and announced from here.
  RefreshTier();
}

void PerkBase::RefreshTier() {
  const PerkTierStars* display = stars.Get();
  // Without a display the method leaves before it stores the tier, so stat, achievement and event
  // wait until a later call finds the stars.
  if (display == nullptr) return;
  const std::int32_t t = GetTier();
  // The stored tier only rises. This test also keeps the stat, flash, event and sound from
  // repeating on each use within one tier.
  if (t <= tier) return;
  // Stored before TierRaised goes out, so listeners that read the tier see the new one.
  tier = t;
  PlatformServices::SetStat(kTierStat, t);
  // Progress is a share of the five tiers: tier 3 reports 0.6.
  PlatformServices::SetAchievementProgress(kTierAchievement, static_cast<float>(t) / 5.0f);
  if (t == kMaxTier) {
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Unlock(kTierAchievement);
  }
  for (std::size_t i = 0; i < display->starObjects.size(); ++i) {
    if (engine::GameObject* star = display->starObjects[i].Get()) star->SetActive(static_cast<std::int32_t>(i) <= t);
  }
  CollectionExtensions::ReactivateAll(display->flashObjects);
  TierRaised.Raise();
  if (const AssetReferenceHub* hub = AssetReferenceHub::Instance()) {
    if (SfxPool* pool = SfxPool::Instance()) pool->Play2D(hub->perkTierChange);
  }
}

void PerkBase::AddUse() {
  ++uses;
  // Raised before the tier is refreshed: on the 50th use a listener sees uses at 50 but still the
  // old tier.
  UsedEvent.Raise();
  RefreshTier();
}

// Replaces the count instead of adding to it. The stars are looked up here too, so the call does
// not rely on Start having run.
void PerkBase::SetUseCount(std::int32_t count) {
  uses = count;
  FindStars();
  RefreshTier();
  // RefreshTier may just have replayed the flash objects; switching them off last keeps a set
  // count from flashing like an earned tier.
  if (const PerkTierStars* display = stars.Get()) CollectionExtensions::SetAllActive(display->flashObjects, false);
}

// --- trigger ---

Creature* PerkBase::CreatureOf(engine::Collider& other) const {
  // The creature is looked up on the rigidbody's object, so a collider on one of its child objects
  // still finds it.
  engine::Rigidbody* body = other.AttachedRigidbody();
  if (body == nullptr) return nullptr;
  Creature* creature = body->GetGameObject().GetComponent<Creature>();
  // Creatures already dead or waiting to be destroyed are filtered out, so they neither gain an
  // effect nor count as a use.
  if (creature == nullptr || creature->IsPendingDestroy() || creature->hitPoints <= 0.0) return nullptr;
  int column = 0;
  int row = 0;
  HexGridRegistry::WorldToCellV(GetTransform().Position(), column, row);
  // A creature released from the perk's own cell is ignored, since it would otherwise set off the
  // perk merely by appearing there.
  if (creature->spawnCell == HexCell{column, row}) return nullptr;
  return creature;
}

void PerkBase::OnTriggerEnter(engine::Collider& other) {
  Creature* creature = CreatureOf(other);
  if (creature == nullptr) return;
  // The effect comes before the count, so ApplyTo still works with the tier from before this use.
  // No record of creatures is kept: one that enters again is treated again.
  ApplyTo(*creature);
  AddUse();
}

void PerkBase::OnTriggerExit(engine::Collider& other) {
  // Uses the same filter as entering, so a creature that dies inside the trigger gets no
  // OnCreatureExit.
  if (Creature* creature = CreatureOf(other)) OnCreatureExit(*creature);
}

// --- the nine effects ---

PerkKind ArmourPerk::Kind() const { return PerkKind::Armour; }
PerkKind HitPointPerk::Kind() const { return PerkKind::HitPoint; }
PerkKind HealPerk::Kind() const { return PerkKind::Heal; }
PerkKind SpeedPerk::Kind() const { return PerkKind::Speed; }

void ArmourPerk::ApplyTo(Creature& creature) {
  const double fraction = static_cast<double>(static_cast<float>(GetValue()) / 100.0f);
  if (ArmourEffect* armour = creature.GetEffect<ArmourEffect>()) {
    armour->AddFraction(fraction);
  } else {
    // A first effect is capped here, before it is built; for an existing one the plain fraction
    // goes to AddFraction.
    creature.AddEffect(std::make_unique<ArmourEffect>(std::min(fraction, ArmourEffect::kMaxFraction)));
  }
}

void GrowthPerk::ApplyTo(Creature& creature) {
  const float value = GetValue();
  if (GrowthEffect* growth = creature.GetEffect<GrowthEffect>()) {
    growth->AddValue(value);
  } else {
    // A first effect starts with a tenth of the value, while an existing one is given all of it:
    // 20 starts at 2 but adds 20.
    creature.AddEffect(std::make_unique<GrowthEffect>(0.1f * value));
  }
}

void HitPointPerk::ApplyTo(Creature& creature) {
  // The value is a percentage of the maximum: 25 asks for a quarter of maxHitPoints. The true is
  // skipGrow.
  creature.RaiseHitPoints(static_cast<double>(static_cast<float>(GetValue()) / 100.0f) * creature.maxHitPoints, true);
}

void HealPerk::ApplyTo(Creature& creature) {
  // Measured against the maximum, not against the hit points lost.
  creature.Heal(static_cast<double>(static_cast<float>(GetValue()) / 100.0f) * creature.maxHitPoints);
}

void FlagPerk::ApplyTo(Creature& creature) {
  // A second flag would be a duplicate, so the creature stays as it is; OnTriggerEnter still
  // counts the use.
  if (!creature.HasEffect<FlagEffect>()) creature.AddEffect(std::make_unique<FlagEffect>());
}

void SpawnerPerk::ApplyTo(Creature& creature) {
  if (SpawnerEffect* spawner = creature.GetEffect<SpawnerEffect>()) {
    spawner->AddCount(GetCount());
  } else {
    auto effect = std::make_unique<SpawnerEffect>();
    // Set before AddEffect, so the count is already in place when the effect is attached.
    effect->SetCount(GetCount());
    creature.AddEffect(std::move(effect));
  }
}

void ShieldPerk::ApplyTo(Creature& creature) {
  if (ShieldEffect* shield = creature.GetEffect<ShieldEffect>()) {
    // The existing shield is recharged because GetEffect returns the first match: a second one
    // would stay out of its reach.
    shield->Recharge(GetFactor());
  } else {
    creature.AddEffect(std::make_unique<ShieldEffect>(GetFactor()));
  }
}

void SpeedPerk::ApplyTo(Creature& creature) {
  // Works on the current speed, so repeated passes compound: two at 20 give 1.2 * 1.2 = 1.44 times
  // the speed.
  creature.SetSpeed((static_cast<float>(GetValue()) / 100.0f + 1.0f) * creature.speed);
  CollectionExtensions::SetAllActive(creature.speedVisuals, true);
}

void SpawnOnDeathPerk::ApplyTo(Creature& creature) {
  if (SpawnOnDeathEffect* spawn = creature.GetEffect<SpawnOnDeathEffect>()) {
    // Further passes add to the one existing effect, so factors sum up instead of several effects
    // each acting on the death.
    spawn->AddFactor(GetFactor());
  } else {
    creature.AddEffect(std::make_unique<SpawnOnDeathEffect>(GetFactor()));
  }
}

}  // namespace gamecore

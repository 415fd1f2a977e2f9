// The nine creature modifiers: what each gives a freshly spawned creature.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "gamecore/combat/armour_effect.h"
#include "gamecore/combat/armour_modifier.h"
#include "gamecore/combat/combat_names.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/flag_effect.h"
#include "gamecore/combat/flag_modifier.h"
#include "gamecore/combat/growth_effect.h"
#include "gamecore/combat/growth_modifier.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/combat/regeneration_effect.h"
#include "gamecore/combat/regeneration_modifier.h"
#include "gamecore/combat/shield_effect.h"
#include "gamecore/combat/shield_modifier.h"
#include "gamecore/combat/spawn_on_death_effect.h"
#include "gamecore/combat/spawn_on_death_modifier.h"
#include "gamecore/combat/spawner_effect.h"
#include "gamecore/combat/spawner_modifier.h"
#include "gamecore/combat/speed_modifier.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/composite_format.h"

namespace gamecore {

namespace {

// The flag belongs to the calling modifier, so the warning comes once per modifier object, not
// once per creature it is applied to.
void WarnOnce(bool& warned, const char* text, const std::vector<FormatArg>& args) {
  if (warned) return;
  warned = true;
  engine::Debug::LogWarning(CompositeFormat::Format(text, args));
}

}  // namespace

void ArmourModifier::Apply(Creature& creature) {
  const std::int32_t product = Strength(kKey) * step;
  // Cut to a whole percent before the division: a product of 7 with multiplier 1.5 gives 10.5,
  // then 10, then a fraction of 0.1.
  const float percent = std::trunc(static_cast<float>(product) * multiplier_);
  creature.AddEffect(std::make_unique<ArmourEffect>(static_cast<double>(percent / 100.0f)));
}

void FlagModifier::Apply(Creature& creature) { creature.AddEffect(std::make_unique<FlagEffect>()); }

void GrowthModifier::Apply(Creature& creature) {
  // The multiplier scales only the part that comes from strength: strength 4 with 1.5 gives 4 * 5
  // * 1.5 + 30 = 60, while strength 0 gives 30 under any multiplier.
  const float value = static_cast<float>(Strength(kKey)) * 5.0f * multiplier_ + 30.0f;
  creature.AddEffect(std::make_unique<GrowthEffect>(value));
}

void RegenerationModifier::Apply(Creature& creature) {
  float rate = static_cast<float>(Strength(kKey)) * 0.5f * multiplier_ + 1.0f;
  // A negative rate would wear a creature down to 0 hit points without ever killing it.
  if (rate < 0.0f) {
    // Strength -4 with multiplier 1 gives -2 + 1 = -1. The warning reports that value, and the
    // effect is still attached, with rate 0.
    WarnOnce(warned_, combat_names::kRegenerationFloorWarning, {rate});
    rate = 0.0f;
  }
  creature.AddEffect(std::make_unique<RegenerationEffect>(rate));
}

void HitPointModifier::Apply(Creature& creature) {
  // CurrentValue is a share of the maximum to add, not a new total: 1.21 asks for 121 % of
  // maxHitPoints on top. The true is skipGrow.
  creature.RaiseHitPoints(static_cast<double>(CurrentValue()) * creature.maxHitPoints, true);
}

// Compounds by strength instead of adding up: step 10 and strength 2 give 1.1 * 1.1 = 1.21, times
// the multiplier. A negative strength divides instead.
float HitPointModifier::CurrentValue() const {
  const float base = 1.0f + static_cast<float>(step) / 100.0f;
  return std::pow(base, static_cast<float>(Strength(kKey))) * multiplier_;
}

void SpawnerModifier::Apply(Creature& creature) {
  auto effect = std::make_unique<SpawnerEffect>();
  // The reference is taken before the move empties the pointer. It stays valid afterwards because
  // the creature then owns the same object.
  SpawnerEffect& spawner = *effect;
  creature.AddEffect(std::move(effect));
  // Strength plays no part here: multiplier 1 gives 3, and 1.5 gives 4.5, cut to 4.
  spawner.SetCount(static_cast<std::int32_t>(std::trunc(multiplier_ * 3.0f)));
}

void ShieldModifier::Apply(Creature& creature) {
  // Strength 5 with multiplier 2 gives 5 * 0.1 * 2 + 1 = 2; strength 0 gives 1.
  const float factor = static_cast<float>(Strength(kKey)) * 0.1f * multiplier_ + 1.0f;
  creature.AddEffect(std::make_unique<ShieldEffect>(factor));
}

void SpeedModifier::Apply(Creature& creature) {
  const std::int32_t product = Strength(kKey) * step;
  float factor = std::trunc(static_cast<float>(product) * multiplier_) / 100.0f + 1.0f;
  // Written as a negated test so that NaN is caught along with zero and negative factors, none of
  // which may reach the speed.
  if (!(factor > 0.0f)) {
    WarnOnce(warned_, combat_names::kSpeedFloorWarning, {factor, kMinFactor});
    factor = kMinFactor;
  }
  creature.SetSpeed(factor * creature.speed);
  CollectionExtensions::SetAllActive(creature.speedVisuals, true);
}

void SpawnOnDeathModifier::Apply(Creature& creature) {
  const float factor = static_cast<float>(Strength(kKey)) * 0.05f * multiplier_ + 0.5f;
  // Only warns: unlike the speed factor above, this one is passed on as computed. Strength -12
  // with multiplier 1 gives about -0.1.
  if (!(factor > 0.0f)) WarnOnce(warned_, combat_names::kSpawnOnDeathWarning, {factor});
  creature.AddEffect(std::make_unique<SpawnOnDeathEffect>(factor));
}

// --- the enabled hit-point modifiers ---

namespace {

// A function-local static is built on first use, so registration does not depend on the order in
// which static objects are initialised.
std::vector<engine::Ref<HitPointModifier>>& EnabledList() {
  static std::vector<engine::Ref<HitPointModifier>> list;
  return list;
}

}  // namespace

void HitPointModifier::Register() { EnabledList().emplace_back(this); }

void HitPointModifier::Unregister() {
  auto& list = EnabledList();
  for (auto it = list.begin(); it != list.end(); ++it) {
    // Entries are matched by object id, and the loop returns straight after the erase because that
    // invalidates the iterator. One call removes one entry.
    if (it->Id() == Id()) {
      list.erase(it);
      return;
    }
  }
}

const std::vector<engine::Ref<HitPointModifier>>& HitPointModifier::Enabled() { return EnabledList(); }

// Picks the earliest registered entry whose reference still resolves; null when there is none.
HitPointModifier* HitPointModifier::FirstEnabled() {
  for (const auto& ref : EnabledList()) {
    if (HitPointModifier* modifier = ref.Get()) return modifier;
  }
  return nullptr;
}

void HitPointModifier::Reset() { EnabledList().clear(); }

}  // namespace gamecore

// PerkBase: a perk on a tile object strengthens each live creature that enters its trigger
// (through the collider's attached rigid body), except the creatures spawned on its own cell, and
// counts the use. Uses raise its tier 0 to 5 at 50, 100, 200, 500 and 1000; a rise (only with a
// star display) sets the tier statistic, advances achievement 18 (unlocked at tier 5), shows the
// stars, restarts the flash objects, raises TierRaised and plays the tier sound. A boosted perk's
// value counts 1.5 times. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/sprite.h"
#include "gamecore/combat/perk_tier_stars.h"

namespace engine {
class Collider;
}

namespace gamecore {

class Creature;

// The nine perks, in the order of AssetRegistry::PerkIcons.
enum class PerkKind : std::int32_t {
  Armour = 0,
  Growth = 1,
  HitPoint = 2,
  Heal = 3,
  Flag = 4,
  Spawner = 5,
  Shield = 6,
  Speed = 7,
  SpawnOnDeath = 8,
};

class PerkBase : public engine::Component {
 public:
  static constexpr std::int32_t kTierAchievement = 18;
  static constexpr const char* kTierStat = "perk_tier";
  static constexpr std::int32_t kMaxTier = 5;
  static constexpr float kBoostFactor = 1.5f;

  engine::Event<> TierRaised;
  engine::Event<> UsedEvent;
  std::int32_t uses = 0;
  bool boosted = false;
  engine::Ref<PerkTierStars> stars;
  std::int32_t tier = 0;  // only rises

  // --- the kind's own answers ---
  virtual PerkKind Kind() const = 0;
  virtual void ApplyTo(Creature& creature) = 0;
  virtual void OnCreatureExit(Creature& /*creature*/) {}
  engine::Ref<engine::ui::Sprite> GetIcon() const;
  std::string GetName() const;
  std::string GetSummary() const;
  // Formatted with DescriptionNumber (plain for the flag perk).
  virtual std::string GetDescription() const;
  virtual std::int32_t DescriptionNumber() const = 0;

  // --- use and tier ---
  void AddUse();
  void SetUseCount(std::int32_t count);
  void SetBoosted() { boosted = true; }
  std::int32_t UseCount() const { return uses; }
  std::int32_t GetTier() const;
  static std::int32_t ThresholdOfTier(std::int32_t k);
  void RefreshTier();

  // The name of a kind as the text keys use it.
  static std::string KindName(PerkKind kind);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // base x boosted, truncated toward zero after the float multiplication.
  std::int32_t Boost(std::int32_t value) const;
  float Boost(float value) const { return boosted ? value * kBoostFactor : value; }

 private:
  // The first display in the parent object or the parent's children.
  void FindStars();
  // The live creature of the collider's rigid body, not spawned on this perk's cell; else null.
  Creature* CreatureOf(engine::Collider& other) const;
};

// The perks whose value is an int: a base plus 5 per tier.
class ValuePerk : public PerkBase {
 public:
  std::int32_t baseValue = 0;
  std::int32_t GetValue() const { return Boost(baseValue + 5 * GetTier()); }
  std::int32_t DescriptionNumber() const override { return GetValue(); }

 protected:
  explicit ValuePerk(std::int32_t base) : baseValue(base) {}
};

}  // namespace gamecore

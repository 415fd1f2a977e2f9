// SpawnOnDeathPerk: a spawn-on-death effect of its factor, or the factor added to an existing
// one. Factor: 0.5 + 0.05 per tier.
#pragma once

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class SpawnOnDeathPerk : public PerkBase {
 public:
  float GetFactor() const { return Boost(0.5f + 0.05f * static_cast<float>(GetTier())); }
  PerkKind Kind() const override { return PerkKind::SpawnOnDeath; }
  void ApplyTo(Creature& creature) override;
  std::int32_t DescriptionNumber() const override { return static_cast<std::int32_t>(GetFactor() * 100.0f); }
};

}  // namespace gamecore

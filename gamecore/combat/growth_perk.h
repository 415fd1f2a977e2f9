// GrowthPerk: a new growth effect of 0.1 x the value, or the full value added to an existing one.
// Its value: 30 + 5 per tier (a float).
#pragma once

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class GrowthPerk : public PerkBase {
 public:
  float GetValue() const { return Boost(30.0f + 5.0f * static_cast<float>(GetTier())); }
  PerkKind Kind() const override { return PerkKind::Growth; }
  void ApplyTo(Creature& creature) override;
  std::int32_t DescriptionNumber() const override { return static_cast<std::int32_t>(GetValue() * 100.0f); }
};

}  // namespace gamecore

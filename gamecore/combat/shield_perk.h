// ShieldPerk: a shield effect of its factor, or an existing shield recharged by it. Factor:
// 1 + 0.1 per tier.
#pragma once

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class ShieldPerk : public PerkBase {
 public:
  float GetFactor() const { return Boost(1.0f + 0.1f * static_cast<float>(GetTier())); }
  PerkKind Kind() const override { return PerkKind::Shield; }
  void ApplyTo(Creature& creature) override;
  std::int32_t DescriptionNumber() const override { return static_cast<std::int32_t>(GetFactor() * 100.0f); }
};

}  // namespace gamecore

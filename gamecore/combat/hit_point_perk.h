// HitPointPerk: the perk whose creatures get hit points raised by value / 100 of the maximum. Its value: base 10 + 5 per tier.
#pragma once

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class HitPointPerk : public ValuePerk {
 public:
  HitPointPerk() : ValuePerk(10) {}
  PerkKind Kind() const override;
  void ApplyTo(Creature& creature) override;
};

}  // namespace gamecore

// ArmourPerk: the perk whose creatures get a new armour effect of value / 100 (at most 0.9), or its fraction raised by as much. Its value: base 25 + 5 per tier.
#pragma once

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class ArmourPerk : public ValuePerk {
 public:
  ArmourPerk() : ValuePerk(25) {}
  PerkKind Kind() const override;
  void ApplyTo(Creature& creature) override;
};

}  // namespace gamecore

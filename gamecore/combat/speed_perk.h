// SpeedPerk: the perk whose creatures get speed times value / 100 + 1, speed visuals shown. Its value: base 10 + 5 per tier.
#pragma once

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class SpeedPerk : public ValuePerk {
 public:
  SpeedPerk() : ValuePerk(10) {}
  PerkKind Kind() const override;
  void ApplyTo(Creature& creature) override;
};

}  // namespace gamecore

// ArmourEffect: armour that takes a fraction of every hit; kind-7 damage wears it down.
#pragma once

#include "gamecore/combat/creature_effect.h"

namespace gamecore {

class FillBar;

class ArmourEffect : public CreatureEffect {
 public:
  // The largest fraction, the float 0.9.
  static constexpr double kMaxFraction = static_cast<double>(0.9f);

  explicit ArmourEffect(double fraction);

  double armourValue = 0.0;
  double fraction = 0.0;
  engine::Ref<FillBar> armourBar;

  void Attach(Creature& owner) override;
  bool IsActive() const override { return armourValue > 0.0; }
  void Expire() override {}

  // The armour step of a hit: kind 7 lowers the armour first; returns (1 - fraction) x amount.
  double Absorb(double amount, int kind);
  // Fraction + x, at most 0.9; returns the new armour value.
  double AddFraction(double x);
};

}  // namespace gamecore

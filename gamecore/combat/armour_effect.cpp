// ArmourEffect: the armour value, its fraction and its bar.
#include "gamecore/combat/armour_effect.h"

#include <algorithm>
#include <cmath>

#include "gamecore/combat/creature.h"
#include "gamecore/hud/fill_bar.h"

namespace gamecore {

// Keeps a creature's armour as an absolute value and as a fraction of its maximum hit points,
// shown on a bar in thousandths; wear lowers the value and derives the fraction from it, while a
// raise goes the other way.
ArmourEffect::ArmourEffect(double value) : fraction(value > kMaxFraction ? kMaxFraction : value) {}

void ArmourEffect::Attach(Creature& owner) {
  CreatureEffect::Attach(owner);
  armourBar = owner.GetArmourBar();
  armourValue = fraction * owner.maxHitPoints;
  if (FillBar* bar = armourBar.Get()) {
    const std::int64_t shown = FillBar::Truncate(fraction * 1000.0);
    bar->SetMaximum(shown);
    bar->SetValue(shown);
  }
}

// With 200 maximum hit points and fraction 0.5, a kind-7 hit of 40 lowers the value from 100 to 60
// and the fraction to 0.3, then returns 28.
double ArmourEffect::Absorb(double amount, int kind) {
  if (kind == 7) {
    const Creature* owner = Owner();
    armourValue -= amount;
    double f = owner != nullptr ? armourValue / owner->maxHitPoints : 1.0;
    // Zero divided by zero gives NaN, which clamp would let through, so it is caught first.
    f = std::isnan(f) ? 1.0 : std::clamp(f, 0.0, 1.0);
    fraction = f;
    if (FillBar* bar = armourBar.Get()) bar->SetValue(FillBar::Truncate(fraction * 1000.0));
  }
  return amount * (1.0 - fraction);
}

double ArmourEffect::AddFraction(double x) {
  fraction = std::min(fraction + x, kMaxFraction);
  const std::int64_t shown = FillBar::Truncate(fraction * 1000.0);
  if (FillBar* bar = armourBar.Get()) {
    bar->SetValue(shown);
    bar->SetMaximum(std::max(bar->Maximum(), shown));
  }
  const Creature* owner = Owner();
  armourValue = (owner != nullptr ? owner->maxHitPoints : 0.0) * fraction;
  return armourValue;
}

}  // namespace gamecore

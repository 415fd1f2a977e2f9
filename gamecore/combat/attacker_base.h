// AttackerBase: the fighting part of an upgrade host. Stand-in: the two float settings that a
// board object changes (the time between attacks and its reciprocal, the attack rate), its damage
// and range with the two factor operations the board's network bonus calls; targeting, firing
// and the change event come with the combat code's own work.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class AttackerBase : public engine::Component {
 public:
  float attackInterval = 1.0f;  // seconds between two attacks
  float attackRate = 1.0f;      // attacks per second, 1 / attackInterval
  float damage = 1.0f;
  float range = 1.0f;

  // The damage of one attack.
  virtual double GetDamage() const { return damage; }
  // Current damage x factor.
  virtual void MultiplyDamage(float factor) { damage *= factor; }
  // Current range x factor.
  virtual void MultiplyRange(float factor) { range *= factor; }
};

}  // namespace gamecore

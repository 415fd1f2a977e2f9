// AttackerBase: the fighting part of an upgrade host. Stand-in: its damage and range and the two
// factor operations the board's network bonus calls; targeting, firing and the change event
// come with the combat code's own work.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class AttackerBase : public engine::Component {
 public:
  float damage = 1.0f;
  float range = 1.0f;

  // Current damage x factor.
  virtual void MultiplyDamage(float factor) { damage *= factor; }
  // Current range x factor.
  virtual void MultiplyRange(float factor) { range *= factor; }
};

}  // namespace gamecore

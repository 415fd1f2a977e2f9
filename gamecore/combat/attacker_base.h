// AttackerBase: an attacker mounted on an upgrade host. Stand-in: the two float settings that
// a board object changes (the time between attacks and its reciprocal, the attack rate); the
// attacks themselves come with the combat code's own work.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class AttackerBase : public engine::Component {
 public:
  float attackInterval = 1.0f;  // seconds between two attacks
  float attackRate = 1.0f;      // attacks per second, 1 / attackInterval
};

}  // namespace gamecore

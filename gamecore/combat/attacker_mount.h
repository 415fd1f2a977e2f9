// AttackerMount: the building part of an upgrade host that spawns and drives its attacker.
// Stand-in: the current attacker; spawning, turning and the range display come with the combat
// code's own work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/combat/attacker_base.h"

namespace gamecore {

class AttackerMount : public engine::Component {
 public:
  engine::Ref<AttackerBase> attacker;  // the host's attacker; none before one is spawned
};

}  // namespace gamecore

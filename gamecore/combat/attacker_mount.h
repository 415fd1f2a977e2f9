// AttackerMount: where an upgrade host's attacker sits. Stand-in: the mounted attacker.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/combat/attacker_base.h"

namespace gamecore {

class AttackerMount : public engine::Component {
 public:
  engine::Ref<AttackerBase> attacker;  // none while nothing is mounted
};

}  // namespace gamecore

// FlagModifier: hides each spawned creature.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class FlagModifier : public engine::Component, public CreatureModifierBase {
 public:

  void Apply(Creature& creature) override;
};

}  // namespace gamecore

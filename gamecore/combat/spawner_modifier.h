// SpawnerModifier: each spawned creature releases trunc(m x 3) copies of itself.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class SpawnerModifier : public engine::Component, public CreatureModifierBase {
 public:

  void Apply(Creature& creature) override;
};

}  // namespace gamecore

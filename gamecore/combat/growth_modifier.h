// GrowthModifier: gives each spawned creature growth of reach s x 5 x m + 30.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class GrowthModifier : public engine::Component, public CreatureModifierBase {
 public:
  static constexpr std::int32_t kKey = 3;
  void Apply(Creature& creature) override;
};

}  // namespace gamecore

// ShieldModifier: gives each spawned creature a shield of factor s x 0.1 x m + 1.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class ShieldModifier : public engine::Component, public CreatureModifierBase {
 public:
  static constexpr std::int32_t kKey = 6;
  void Apply(Creature& creature) override;
};

}  // namespace gamecore

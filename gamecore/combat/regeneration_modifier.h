// RegenerationModifier: gives each spawned creature regeneration at s x 0.5 x m + 1 per second, never below 0.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class RegenerationModifier : public engine::Component, public CreatureModifierBase {
 public:
  static constexpr std::int32_t kKey = 4;
  void Apply(Creature& creature) override;
};

}  // namespace gamecore

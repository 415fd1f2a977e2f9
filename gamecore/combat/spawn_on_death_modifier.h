// SpawnOnDeathModifier: each spawned creature leaves another of factor s x 0.05 x m + 0.5 when it dies.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class SpawnOnDeathModifier : public engine::Component, public CreatureModifierBase {
 public:
  static constexpr std::int32_t kKey = 8;
  void Apply(Creature& creature) override;
};

}  // namespace gamecore

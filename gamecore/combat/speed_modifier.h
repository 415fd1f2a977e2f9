// SpeedModifier: speeds each spawned creature up by (s x step x m) / 100 + 1, never below 0.1 times.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class SpeedModifier : public engine::Component, public CreatureModifierBase {
 public:
  static constexpr std::int32_t kKey = 1;
  // The least factor: a creature at a factor of 0 or less would never arrive.
  static constexpr float kMinFactor = 0.1f;
  std::int32_t step = 10;
  void Apply(Creature& creature) override;
};

}  // namespace gamecore

// ArmourModifier: gives each spawned creature armour, fraction (s x step x m) / 100, at most 0.9.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class ArmourModifier : public engine::Component, public CreatureModifierBase {
 public:
  static constexpr std::int32_t kKey = 2;
  std::int32_t step = 10;
  void Apply(Creature& creature) override;
};

}  // namespace gamecore

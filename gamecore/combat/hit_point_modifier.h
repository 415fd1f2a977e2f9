// HitPointModifier: raises each spawned creature's hit points by (1 + step / 100)^s x m times
// its maximum. The enabled ones are listed game-wide; the spawning effects read the first.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/combat/creature_modifier_base.h"

namespace gamecore {

class HitPointModifier : public engine::Component, public CreatureModifierBase {
 public:
  static constexpr std::int32_t kKey = 0;
  std::int32_t step = 10;

  void Apply(Creature& creature) override;
  // (1 + step / 100) to the power s(0), times the multiplier, in single precision.
  float CurrentValue() const;

  void Register();
  void Unregister();
  // The enabled modifiers in the order they were enabled.
  static const std::vector<engine::Ref<HitPointModifier>>& Enabled();
  static HitPointModifier* FirstEnabled();
  static void Reset();

 protected:
  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
};

}  // namespace gamecore

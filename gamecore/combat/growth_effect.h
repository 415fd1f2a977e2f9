// GrowthEffect: a creature that grows and disables the attackers of hosts within its reach.
#pragma once

#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "gamecore/combat/creature_effect.h"

namespace gamecore {

class GrowthEffect : public CreatureEffect {
 public:
  explicit GrowthEffect(float value);

  float value = 0.0f;  // the reach, in world units
  engine::Ref<engine::Material> growthMaterial;
  int colorPropertyId = 0;

  void Attach(Creature& owner) override;
  // Disables every attacker in reach (hosts with upgrade 39 are exempt) and points the growth
  // visual at the nearest host.
  void Tick() override;
  bool IsActive() const override { return true; }
  void Expire() override {}
  void AddValue(float x);
  // The nearest host's position (the earlier one on ties); zero without hosts.
  engine::Vector3 NearestHostPosition() const;
  void ApplyScale();
};

}  // namespace gamecore

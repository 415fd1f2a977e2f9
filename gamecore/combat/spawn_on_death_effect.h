// SpawnOnDeathEffect: a creature that leaves another behind when it is killed, at factor times
// its strength, from its own place on the path.
#pragma once

#include "gamecore/combat/creature_effect.h"

namespace gamecore {

class SpawnOnDeathEffect : public CreatureEffect {
 public:
  explicit SpawnOnDeathEffect(float factor) : factor(factor) {}

  float factor = 0.0f;

  void Attach(Creature& owner) override;
  // Spawns the new creature; nothing at a factor of 0 or less (it would start dead).
  void OnOwnerKilled() override;
  bool IsActive() const override { return true; }
  void Expire() override {}
  void AddFactor(float x) { factor += x; }
};

}  // namespace gamecore

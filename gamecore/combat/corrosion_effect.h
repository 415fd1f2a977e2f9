// CorrosionEffect: wears down a creature's armour by a fraction of its maximum hit points per
// game-clock second for 10 s; upgrade 20 adds direct side damage.
#pragma once

#include "engine/core/object.h"
#include "gamecore/combat/timed_effect_base.h"

namespace gamecore {

class AttackerBase;

class CorrosionEffect : public TimedEffectBase {
 public:
  static constexpr float kDuration = 10.0f;
  static constexpr double kBaseRate = 0.02;

  explicit CorrosionEffect(Creature& owner) : TimedEffectBase(owner) {}

  float timeLeft = kDuration;
  double rate = kBaseRate;   // fraction of max hit points per game-clock second
  double sideDamage = 0.0;   // hit points per game-clock second, with upgrade 20
  int sourceId = 0;
  engine::Ref<AttackerBase> creditedAttacker;

  // Starts or refreshes the corrosion for the attacker (required).
  void Apply(int id, AttackerBase& attacker);
  void OnStart(int id) override;
  bool OnUpdate() override;
  void OnEnd() override;
};

}  // namespace gamecore

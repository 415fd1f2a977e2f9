// SlowEffect: slows a creature by a factor for a while; upgrade 15 also stops its regeneration.
#pragma once

#include "gamecore/combat/timed_effect_base.h"

namespace gamecore {

class UpgradeHost;

class SlowEffect : public TimedEffectBase {
 public:
  static constexpr float kBaseFactor = 0.75f;
  static constexpr float kBaseDuration = 5.0f;

  explicit SlowEffect(Creature& owner) : TimedEffectBase(owner) {}

  float factor = kBaseFactor;
  float timeLeft = kBaseDuration;
  bool regenerationSuspended = false;

  // Starts or strengthens the slow for the attacker's host (required).
  void Apply(int id, const UpgradeHost& host);
  void OnStart(int id) override;
  bool OnUpdate() override;
  void OnEnd() override;
};

}  // namespace gamecore

// BurnEffect: 1 hit point per game-clock second for 10 s, through shield and armour, crediting
// no kill.
#pragma once

#include "gamecore/combat/timed_effect_base.h"

namespace gamecore {

class BurnEffect : public TimedEffectBase {
 public:
  static constexpr float kDuration = 10.0f;
  static constexpr int kDamageKind = 8;

  explicit BurnEffect(Creature& owner) : TimedEffectBase(owner) {}

  float timeLeft = kDuration;
  int sourceId = 0;

  void OnStart(int id) override;
  bool OnUpdate() override;
  void OnEnd() override;
};

}  // namespace gamecore

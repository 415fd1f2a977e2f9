// MarkEffect: a one-tick mark with a cooldown before the next.
#pragma once

#include "gamecore/combat/timed_effect_base.h"

namespace gamecore {

class MarkEffect : public TimedEffectBase {
 public:
  explicit MarkEffect(Creature& owner) : TimedEffectBase(owner) {}

  float timer = 0.0f;  // the cooldown before the next mark
  bool slowedWhenMarked = false;

  // Starts only once the cooldown is over and no mark runs.
  void Start(int id);
  void Tick() override;
  void OnStart(int id) override;
  bool OnUpdate() override { return false; }
  void OnEnd() override;

  // Game-wide settings; they never change in play.
  static float& Divisor();
  static bool& CheckSlow();
  static void Reset();

 private:
  void SetVisuals(bool active);
};

}  // namespace gamecore

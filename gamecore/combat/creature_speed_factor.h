// CreatureSpeedFactor: speeds its creature up by 0.1 per game-clock second while something keeps
// touching it, and gives the speed back 2 game-clock seconds after the last touch.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class Creature;

class CreatureSpeedFactor : public engine::Component {
 public:
  static constexpr float kLingerSeconds = 2.0f;
  static constexpr float kGrowthPerSecond = 0.1f;

  float refreshTime = 0.0f;  // game-clock time of the last touch, written by the toucher
  float factor = 1.0f;
  engine::Ref<Creature> creature;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace gamecore

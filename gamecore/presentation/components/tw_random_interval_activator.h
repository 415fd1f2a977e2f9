// TWRandomIntervalActivator: shows Target again a random pause (MinDelay to MaxDelay seconds of
// the engine's frame time) after it has hidden itself; hidden at start, first shown one pause
// later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class TWRandomIntervalActivator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  float MinDelay = 5.0f;   // seconds
  float MaxDelay = 30.0f;  // seconds
  float Remaining = 0.0f;
  bool Waiting = false;  // true while the target is shown (or about to be drawn a pause)

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace gamecore

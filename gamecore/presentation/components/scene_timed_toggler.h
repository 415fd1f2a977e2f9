// SceneTimedToggler: every Interval seconds of the engine's frame time, while Remaining is not
// below 0, switches Target on and off again in the same frame and writes one log line; with
// the default Remaining of 5 that happens six times.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class SceneTimedToggler : public engine::Component {
 public:
  float Interval = 1.0f;  // seconds
  std::int32_t Remaining = 5;
  engine::Ref<engine::GameObject> Target;
  float timer = 0.0f;

 protected:
  void Update() override;
};

}  // namespace gamecore

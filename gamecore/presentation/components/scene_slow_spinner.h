// SceneSlowSpinner: turns about its own Y axis at 10 degrees per second of the engine's frame time.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class SceneSlowSpinner : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 10.0f;

 protected:
  void Update() override;
};

}  // namespace gamecore

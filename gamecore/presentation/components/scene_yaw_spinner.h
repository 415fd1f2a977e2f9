// SceneYawSpinner: turns about its own Y axis at DegreesPerSecond of the engine's frame time.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class SceneYawSpinner : public engine::Component {
 public:
  float DegreesPerSecond = 90.0f;

 protected:
  void Update() override;
};

}  // namespace gamecore

// TWUniformGrower: adds 0.25 per second of the engine's frame time to each axis of its local
// scale.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TWUniformGrower : public engine::Component {
 public:
  static constexpr float kGrowthPerSecond = 0.25f;

 protected:
  void Update() override;
};

}  // namespace gamecore

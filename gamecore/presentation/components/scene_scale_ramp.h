// SceneScaleRamp: adds Growth to each axis of Scale every frame (per frame, not per second) and
// makes it the local scale.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class SceneScaleRamp : public engine::Component {
 public:
  float Growth = 1.0f;
  engine::Vector3 Scale = engine::Vector3::One();

 protected:
  void Update() override;
};

}  // namespace gamecore

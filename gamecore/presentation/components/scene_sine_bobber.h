// SceneSineBobber: bobs up and down around its start position by one tick a frame (per frame,
// not per second).
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class SceneSineBobber : public engine::Component {
 public:
  float Tick = 0.0f;
  float Frequency = 0.1f;  // radians per tick
  float Amplitude = 1.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 start_;  // its position on start
};

}  // namespace gamecore

// SceneRotationSwing: swings its rotation between its start angles and TargetAngles and back,
// smoothly, on the engine's scaled time since start.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class SceneRotationSwing : public engine::Component {
 public:
  engine::Vector3 TargetAngles;
  float Speed = 0.5f;

  // The smoothed triangle wave of t: 0 at even t, 1 at odd t.
  static float SwingAmount(float t);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 startAngles_;  // its Euler angles on start
};

}  // namespace gamecore

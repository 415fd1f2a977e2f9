// TWOrbiter: circles Center at Radius in the plane across Axis, one turn per Period seconds of
// the engine's scaled time since start, always facing Center.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class TWOrbiter : public engine::Component {
 public:
  engine::Vector3 Center;
  engine::Vector3 Axis;
  float Period = 5.0f;  // seconds per turn; 0 leaves the orbiter where it is
  float Radius = 5.0f;

  // The first plane vector for an axis, as the orbit uses it (normalised).
  static engine::Vector3 FirstPlaneVector(engine::Vector3 axis);

 protected:
  void Update() override;
};

}  // namespace gamecore

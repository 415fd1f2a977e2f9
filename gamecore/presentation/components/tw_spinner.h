// TWSpinner: turns about Axis (its own, normalised on wake) once per Period seconds of the
// engine's frame time.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class TWSpinner : public engine::Component {
 public:
  engine::Vector3 Axis;  // normalised on wake; zero length does not turn
  float Period = 0.0f;   // seconds per turn; 0 does not turn

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace gamecore

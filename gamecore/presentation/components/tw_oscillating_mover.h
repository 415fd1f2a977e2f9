// TWOscillatingMover: swings its object back and forth along Step between the offsets
// Lower x Step and Upper x Step, Duration seconds per unit of progress. Progress and Direction
// are kept across disable and enable.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class TWOscillatingMover : public engine::Component {
 public:
  engine::Vector3 Step;  // along the object's own axes
  float Duration = 0.0f;  // seconds per unit of progress; 0 stands still
  float Upper = 0.0f;
  float Lower = 0.0f;
  bool UseUnscaledTime = false;  // else the engine's frame time
  float Progress = 0.0f;
  std::int32_t Direction = 1;

 protected:
  void Update() override;
};

}  // namespace gamecore

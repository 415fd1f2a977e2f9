// TWConstantMover: moves along Direction (normalised on wake) at Speed units per second of
// unscaled time, along its own axes.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class TWConstantMover : public engine::Component {
 public:
  engine::Vector3 Direction;  // normalised on wake; zero length stands still
  float Speed = 0.0f;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace gamecore

// SceneAxisRotator: turns by the Euler angles Axis x Speed per second of the engine's frame time,
// about its own axes. SceneFastAxisRotator is the same with a higher default speed.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class SceneAxisRotator : public engine::Component {
 public:
  engine::Vector3 Axis = engine::Vector3::Up();
  float Speed = 0.2f;

 protected:
  void Update() override;
};

class SceneFastAxisRotator : public SceneAxisRotator {
 public:
  SceneFastAxisRotator() { Speed = 60.0f; }
};

}  // namespace gamecore

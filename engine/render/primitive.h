// The engine's built-in shapes: a new object named after the shape with a box collider and a
// renderer of the default material (only the cube is needed).
#pragma once

#include "engine/core/game_object.h"

namespace engine {

enum class PrimitiveType { Cube };

class Primitives {
 public:
  static constexpr const char* kDefaultMaterial = "Default-Material";
  // A root object "Cube": a unit box collider and a renderer.
  static GameObject* Create(PrimitiveType type);
};

}  // namespace engine

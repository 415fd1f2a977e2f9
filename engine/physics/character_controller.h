// CharacterController: a walking body as data (height, centre, step offset). Move translates
// the object; a downward part of the move that a solid collider below stops ends on it and
// sets the grounded flag (any other move clears it). Nothing else collides.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class CharacterController : public Component {
 public:
  float height = 2.0f;
  Vector3 center;  // in the object's local space
  float stepOffset = 0.3f;

  void Move(Vector3 motion);
  bool IsGrounded() const { return grounded_; }

 private:
  bool grounded_ = false;
};

}  // namespace engine

// Colliders: axis-aligned boxes on game objects. A trigger collider reports the colliders that
// overlap it through the trigger messages (see physics.h).
#pragma once

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider : public Component {
 public:
  // Box centre in the object's local space, and its size before the object's scale.
  Vector3 center;
  Vector3 size = Vector3::One();
  bool isTrigger = false;

  // The world box: the local centre moved by the transform, the size scaled by the absolute
  // world scale. Rotation does not turn the box.
  Bounds GetBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

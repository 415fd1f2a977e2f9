// Colliders: axis-aligned boxes, and spheres, on game objects. A trigger collider reports the
// colliders that overlap it through the trigger messages (see physics.h).
#pragma once

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  // Box centre in the object's local space, and its size before the object's scale.
  Vector3 center;
  Vector3 size = Vector3::One();
  bool isTrigger = false;

  // The world box: the local centre moved by the transform, the size scaled by the absolute
  // world scale. Rotation does not turn the box.
  virtual Bounds GetBounds() const;
  // The rigid body the collider moves with: the first Rigidbody on its own object or, failing
  // that, on the nearest parent that has one; null when none does.
  Rigidbody* AttachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A sphere around the local centre (the base's size is not used). Its world radius is the radius
// times the largest absolute world-scale component; its bounds are the cube around it. Ray casts
// hit the sphere itself, and overlaps test the sphere against spheres and boxes.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  Bounds GetBounds() const override;
  Vector3 WorldCenter() const;
  float WorldRadius() const;
};

}  // namespace engine

// Collider bounds and registration with the physics step.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Derives world-space bounds, centre and radius from the object's transform on each call, without
// caching, and keeps the collider listed with Physics from OnEnable to OnDisable.
Bounds Collider::GetBounds() const {
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.LossyScale();
  const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  return Bounds(transform.TransformPoint(center), Vector3::Scale(size, absScale));
}

Rigidbody* Collider::AttachedRigidbody() const {
  for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
    // The search stops at the first body found going up, so a nearer body hides one on a higher
    // parent.
    if (auto* body = object->GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

Vector3 SphereCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

float SphereCollider::WorldRadius() const {
  const Vector3 scale = GetTransform().LossyScale();
  // Taking the largest axis keeps the shape a sphere under uneven scale: radius 0.5 at scale (1,
  // -3, 2) gives 1.5.
  return radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

Bounds SphereCollider::GetBounds() const {
  const float diameter = 2.0f * WorldRadius();
  return Bounds(WorldCenter(), {diameter, diameter, diameter});
}

void Collider::OnEnable() {
  Physics::EnsureInstalled();
  Physics::AddCollider(*this);
}

void Collider::OnDisable() { Physics::RemoveCollider(*this); }

}  // namespace engine

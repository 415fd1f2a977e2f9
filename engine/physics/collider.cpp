// Collider bounds and registration with the physics step.
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace engine {

Bounds Collider::GetBounds() const {
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.LossyScale();
  const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  return Bounds(transform.TransformPoint(center), Vector3::Scale(size, absScale));
}

void Collider::OnEnable() {
  Physics::EnsureInstalled();
  Physics::AddCollider(*this);
}

void Collider::OnDisable() { Physics::RemoveCollider(*this); }

}  // namespace engine

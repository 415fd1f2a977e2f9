// Whether two colliders' shapes touch, written out plainly from their world shapes: the answer
// the physics step's overlap pass must agree with, for the tests and the benchmark that check it.
#pragma once

#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace tw_check {

inline bool CollidersTouch(const engine::Collider& a, const engine::Collider& b) {
  const auto* sa = dynamic_cast<const engine::SphereCollider*>(&a);
  const auto* sb = dynamic_cast<const engine::SphereCollider*>(&b);
  auto sphereBox = [](const engine::SphereCollider& s, const engine::Bounds& box) {
    const engine::Vector3 c = s.WorldCenter();
    const engine::Vector3 nearest = engine::Vector3::Max(box.Min(), engine::Vector3::Min(c, box.Max()));
    return (nearest - c).SqrMagnitude() <= s.WorldRadius() * s.WorldRadius();
  };
  if (sa != nullptr && sb != nullptr) {
    const float reach = sa->WorldRadius() + sb->WorldRadius();
    return (sa->WorldCenter() - sb->WorldCenter()).SqrMagnitude() <= reach * reach;
  }
  if (sa != nullptr) return sphereBox(*sa, b.GetBounds());
  if (sb != nullptr) return sphereBox(*sb, a.GetBounds());
  return a.GetBounds().Intersects(b.GetBounds());
}

}  // namespace tw_check

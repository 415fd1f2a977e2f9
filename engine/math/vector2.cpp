// Two-component vector operations that need the maths library.
#include "engine/math/vector2.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
  const float length = Magnitude();
  if (length > 1e-5f) return *this / length;
  return Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float sqrLength = delta.SqrMagnitude();
  // The zero test avoids 0 / 0 below. The sign test is needed because squaring hides a negative
  // step, which moves away from the target: from (0, 0) towards (3, 4), a step of -5 gives (-3,
  // -4).
  if (sqrLength == 0.0f || (maxDistanceDelta >= 0.0f && sqrLength <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrLength) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  const float sqrLength = v.SqrMagnitude();
  // Comparing squares saves the root for vectors already short enough. (6, 8) with limit 5 has 100
  // > 25 and becomes (3, 4).
  if (sqrLength > maxLength * maxLength) return v / std::sqrt(sqrLength) * maxLength;
  return v;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1 for parallel vectors, and acos would then return NaN.
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  const float angle = Angle(from, to);
  // The sign comes from the 2-D cross product: (1, 0) to (0, -1) gives -1, so -90. Exactly
  // opposite vectors give 0 and read as +180.
  return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

// The normal must have unit length. (1, -1) off (0, 1) has dot -1 and becomes (1, 1).
Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
  return direction - normal * (2.0f * Dot(normal, direction));
}

bool Vector2::ApproxEquals(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

}  // namespace engine

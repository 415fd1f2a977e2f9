// Three-component vector operations that need the maths library.
#include "engine/math/vector3.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// Computes lengths, directions, angles and interpolation from the header's inline dot, cross and
// arithmetic operators. No state is kept: vectors arrive by value and each result is returned.
// Where a vector is too short to give a direction, Normalized, Slerp, Angle and Project return a
// fallback instead of dividing by its length.
float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
  const float length = Magnitude();
  if (length > 1e-5f) return *this / length;
  return Zero();
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
  const Vector3 from = a / lengthA;
  const Vector3 to = b / lengthB;
  float dot = Dot(from, to);
  // Rounding can push the dot of two unit vectors just past 1, where acos gives NaN.
  dot = dot < -1.0f ? -1.0f : (dot > 1.0f ? 1.0f : dot);
  const float angle = std::acos(dot) * t;
  // Taking away the part of to that lies along from leaves the perpendicular part; Normalized
  // turns it into Zero() when the two are nearly parallel.
  Vector3 across = (to - from * dot).Normalized();
  if (across == Zero()) {
    // Opposite directions: any axis across a will do.
    across = Cross(from, std::fabs(from.x) < 0.9f ? Right() : Up()).Normalized();
    if (dot > 0.0f) return LerpUnclamped(a, b, t);  // the same direction
  }
  const Vector3 direction = from * std::cos(angle) + across * std::sin(angle);
  return direction * (lengthA + (lengthB - lengthA) * t);
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqrLength = delta.SqrMagnitude();
  // Squaring hides the sign, so a negative step skips the arrival test and moves away from target.
  // The zero test keeps the division below defined.
  if (sqrLength == 0.0f || (maxDistanceDelta >= 0.0f && sqrLength <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrLength) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqrLength = v.SqrMagnitude();
  if (sqrLength > maxLength * maxLength) return v / std::sqrt(sqrLength) * maxLength;
  return v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float angle = Angle(from, to);
  // Right to Up about Forward gives +90, Up to Right gives -90; a zero dot keeps the angle
  // positive.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrLength = onNormal.SqrMagnitude();
  if (sqrLength < Mathf::kEpsilon) return Zero();
  // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0, 0)
  // is 6 / 4 = 1.5 times it, (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
  // Needs a unit normal: (1, -1, 0) off Up has dot -1 and becomes (1, 1, 0).
  return direction - normal * (2.0f * Dot(normal, direction));
}

bool Vector3::ApproxEquals(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

}  // namespace engine

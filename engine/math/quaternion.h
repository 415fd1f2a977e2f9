// Rotations as unit quaternions, single precision.
//
// Euler angles are in degrees and mean: turn about z, then about x, then about y, each about
// the fixed world axes (so Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) *
// AngleAxis(z, Forward)). A positive turn about +y takes +z toward +x (clockwise seen from
// above); a positive turn about +x takes +z toward -y. EulerAngles() reads each angle back
// in [0, 360).
#pragma once

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Each angle in [0, 360). At a pitch of +-90 degrees the roll reads 0 and the yaw takes the
  // whole turn about the vertical.
  Vector3 EulerAngles() const;

  // Turn of `degrees` about axis (need not be unit length; a zero axis gives identity).
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // The rotation whose forward (+z) is `forward` and whose up is as near `up` as it can be.
  // A zero forward gives identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // The shortest rotation taking direction `from` to direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static Quaternion Inverse(Quaternion q);
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
  // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  // Approximate rotation equality: |Dot| > 1 - 1e-6 (q and -q are the same rotation).
  // operator== is exact.
  static bool ApproxEquals(Quaternion a, Quaternion b);

  // a * b: first b, then a.
  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

}  // namespace engine

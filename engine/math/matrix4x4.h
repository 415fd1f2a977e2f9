// 4 × 4 float matrices, column vectors (m[row][column]; a point is transformed as M · p): the
// identity, translate-rotate-scale, products, the general inverse, and point and direction
// transforms.
#pragma once

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
  std::array<std::array<float, 4>, 4> m{};  // all zero

  static Matrix4x4 Identity();
  // Scale first, then rotate, then translate.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Scale(Vector3 scale);
  // The zero matrix for a singular one.
  static Matrix4x4 Inverse(const Matrix4x4& matrix);

  float operator()(int row, int column) const { return m[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
  float& operator()(int row, int column) { return m[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
  Vector4 GetRow(int row) const;
  Vector4 GetColumn(int column) const;

  // The point with w = 1 (divided by the resulting w only when that is not 1 or 0).
  Vector3 MultiplyPoint(Vector3 point) const;
  // The point with w = 1, ignoring the projective row.
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // The direction with w = 0.
  Vector3 MultiplyVector(Vector3 direction) const;
  Vector4 operator*(Vector4 v) const;
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
  // Every entry within tolerance.
  static bool ApproxEquals(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f);
};

}  // namespace engine

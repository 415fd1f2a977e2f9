// Matrix products, the inverse by cofactors and the transforms.
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Identity() {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) r(i, i) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 r = Identity();
  r(0, 0) = scale.x;
  r(1, 1) = scale.y;
  r(2, 2) = scale.z;
  return r;
}

// Builds the product directly: each column is where the rotation takes a scaled axis, and the
// fourth is the position. The bottom row stays 0, 0, 0, 1, so points keep w = 1.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const Vector3 x = rotation * Vector3{scale.x, 0.0f, 0.0f};
  const Vector3 y = rotation * Vector3{0.0f, scale.y, 0.0f};
  const Vector3 z = rotation * Vector3{0.0f, 0.0f, scale.z};
  Matrix4x4 r;
  const Vector3 columns[4] = {x, y, z, position};
  for (int c = 0; c < 4; ++c) {
    r(0, c) = columns[c].x;
    r(1, c) = columns[c].y;
    r(2, c) = columns[c].z;
  }
  r(3, 3) = 1.0f;
  return r;
}

// Applied to a column vector, the product acts as b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(i, k) * b(k, j);
      r(i, j) = sum;
    }
  }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 4; ++k) out[i] += (*this)(i, k) * in[k];
  }
  return {out[0], out[1], out[2], out[3]};
}

Vector4 Matrix4x4::GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}; }
Vector4 Matrix4x4::GetColumn(int column) const {
  return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  const Vector4 r = *this * Vector4(point, 1.0f);
  // Affine matrices such as those from TRS give w = 1 and skip the division; at w = 0 it would
  // give infinities or NaN.
  if (r.w == 1.0f || r.w == 0.0f) return {r.x, r.y, r.z};
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
  const Vector4 r = *this * Vector4(point, 1.0f);
  return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 direction) const {
  // With w = 0 the translation column drops out, while rotation and scale still apply; the result
  // isn't normalised.
  const Vector4 r = *this * Vector4(direction, 0.0f);
  return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& matrix) {
  // Gauss-Jordan elimination with partial pivoting.
  double a[4][8];
  // The left half holds the matrix and the right half the identity. Row operations that turn the
  // left into the identity turn the right into the inverse.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      a[i][j] = matrix(i, j);
      a[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  }
  for (int c = 0; c < 4; ++c) {
    // Taking the largest remaining entry in the column limits rounding error and avoids a zero
    // pivot when a lower row can supply one.
    int pivot = c;
    for (int r = c + 1; r < 4; ++r) {
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    }
    // The threshold is absolute, so a uniform scale of 1e-13 also counts as singular.
    if (std::fabs(a[pivot][c]) < 1e-12) return Matrix4x4{};
    if (pivot != c) {
      for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
    }
    // Copied first, because the loop overwrites a[c][c] with 1 while later entries still need the
    // old divisor.
    const double d = a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] /= d;
    // Clears the column above the pivot as well as below it, so no back substitution is needed.
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      if (f == 0.0) continue;
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r(i, j) = static_cast<float>(a[i][j + 4]);
  }
  return r;
}

bool Matrix4x4::ApproxEquals(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // The bound is absolute and inclusive: a difference equal to the tolerance passes.
      if (std::fabs(a(i, j) - b(i, j)) > tolerance) return false;
    }
  }
  return true;
}

}  // namespace engine

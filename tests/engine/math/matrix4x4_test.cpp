// Matrices: translate-rotate-scale, products, inverses and transforms.
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Matrix4x4Test, TrsTransformsPointsAndDirectionsAndItsInverseUndoesIt) {
  const Quaternion rotation = Quaternion::Euler(0, 90, 0);
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, rotation, {2, 2, 2});
  // Scale, then a quarter turn about y (x → -z), then the move.
  EXPECT_TRUE(Vector3::ApproxEquals(m.MultiplyPoint({1, 0, 0}), {1, 2, 1}));
  EXPECT_TRUE(Vector3::ApproxEquals(m.MultiplyVector({1, 0, 0}), {0, 0, -2}));
  EXPECT_TRUE(Matrix4x4::ApproxEquals(Matrix4x4::Inverse(m) * m, Matrix4x4::Identity()));
  EXPECT_TRUE(Vector3::ApproxEquals(Matrix4x4::Inverse(m).MultiplyPoint({1, 2, 1}), {1, 0, 0}));
  EXPECT_EQ(Matrix4x4::Identity() * m, m);
  EXPECT_EQ(m.GetColumn(3), (Vector4{1, 2, 3, 1}));
  EXPECT_EQ(m.GetRow(3), (Vector4{0, 0, 0, 1}));
  EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4{}), Matrix4x4{});  // singular: zero
}

}  // namespace
}  // namespace engine

// Float and integer vectors: axes of the left-handed frame, lengths, angles and layout.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/vector2.h"
#include "engine/math/vector2_int.h"
#include "engine/math/vector3.h"
#include "engine/math/vector3_int.h"

namespace engine {
namespace {

// Checks vector arithmetic, conversions and memory layout on small numbers that can be worked out
// by hand. Exact comparison is used where the result is expected to be met, and a tolerance where
// angles or roots bring rounding. Degenerate input, such as zero or nearly zero vectors, is
// expected to give a defined value instead of NaN.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3, NormalizesAndMeasures) {
  EXPECT_EQ(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0.0f, 0.8f));
  // Below some small length the direction is treated as unknown and zero comes back, not a
  // blown-up unit vector.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
  EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-4f);
  // Turning forward toward right is a positive turn about up (clockwise seen from above).
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
  // The sign follows the order of the arguments, so swapping them turns 90 into -90.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f);
}

TEST(Vector3, MovesClampsAndProjects) {
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), Vector3(0, 0, 4));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 40), Vector3(0, 0, 10));
  // The length is 10, so halving it meets the limit of 5 and keeps the direction.
  EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 5), Vector3(0, 3, 4));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::Project({3, 4, 0}, {2, 0, 0}), Vector3(3, 0, 0));
  // The part along the normal, 4 in y, is taken away, and what remains lies in the plane.
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 0}, Vector3::Up()), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
  EXPECT_TRUE(Vector3::ApproxEquals({1, 2, 3}, {1, 2, 3.000001f}));
  EXPECT_FALSE(Vector3::ApproxEquals({1, 2, 3}, {1, 2, 3.0001f}));
}

TEST(Vector3, SlerpTurnsThroughTheAngleAndBlendsTheLength) {
  const Vector3 half = Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
  // The lengths 2 and 4 blend to 3, apart from the direction, which turns 45 of the 90 degrees. A
  // straight blend would give (1, 0, 2), with a length of about 2.24.
  EXPECT_NEAR(half.Magnitude(), 3.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(half, {1, 0, 0}), 45.0f, 1e-3f);
  EXPECT_EQ(Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 1.5f), Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 1.0f));
  EXPECT_TRUE(Vector3::ApproxEquals(Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 1.0f), {0, 0, 4}));
  EXPECT_EQ(Vector3::Slerp({0, 0, 0}, {0, 0, 4}, 0.25f), (Vector3{0, 0, 1}));  // too short: linear
  const Vector3 across = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);  // opposite: any way round
  EXPECT_NEAR(across.Magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(across, {1, 0, 0}), 0.0f, 1e-5f);
}

TEST(Vector2, MeasuresAndConverts) {
  EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
  EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
  // Written as an initialisation on purpose: it compiles only while the conversion is implicit.
  // Widening sets z to 0 and narrowing drops it.
  const Vector3 widened = Vector2(1, 2);
  EXPECT_EQ(widened, Vector3(1, 2, 0));
  const Vector2 narrowed = Vector3(1, 2, 3);
  EXPECT_EQ(narrowed, Vector2(1, 2));
}

TEST(Vector2Int, PackedFormKeepsColumnLowAndRowHigh) {
  const Vector2Int cell{-3, 5};
  std::uint64_t inMemory = 0;
  // Copying the bytes avoids an aliasing violation. The match with the packed form expects x to
  // come first in memory and a little-endian machine.
  std::memcpy(&inMemory, &cell, sizeof inMemory);
  EXPECT_EQ(cell.Packed(), inMemory);
  EXPECT_EQ(cell.Packed() & 0xffffffffu, 0xfffffffdu);
  // A negative x must not spill into the row: had -3 been sign-extended to 64 bits, the upper half
  // would be all ones instead of 5.
  EXPECT_EQ(cell.Packed() >> 32, 5u);
  EXPECT_EQ(Vector2Int::FromPacked(cell.Packed()), cell);
}

TEST(Vector2Int, RoundsAndOrders) {
  // Halves go to the even neighbour, so 2.5 becomes 2.
  EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.6f}), Vector2Int(2, -2));
  EXPECT_EQ(Vector2Int::FloorToInt({2.5f, -1.2f}), Vector2Int(2, -2));
  EXPECT_EQ(Vector2Int::CeilToInt({2.5f, -1.2f}), Vector2Int(3, -1));
  // x decides first, so a larger y does not matter here.
  EXPECT_LT(Vector2Int(1, 9), Vector2Int(2, 0));
  EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4) * 2, Vector2Int(7, 10));
  const Vector2 asFloat = Vector2Int(1, 2);
  EXPECT_EQ(asFloat, Vector2(1, 2));
  // Swapped coordinates should hash apart, which a plain sum or exclusive-or of the two would not
  // do.
  EXPECT_NE(Vector2IntHash{}(Vector2Int(1, 2)), Vector2IntHash{}(Vector2Int(2, 1)));
}

TEST(Vector3Int, RoundsAndAdds) {
  // The halves again go to even: 0.5 and -0.5 become 0, and 1.5 becomes 2.
  EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, -0.5f}), Vector3Int(0, 2, 0));
  EXPECT_EQ(Vector3Int(1, 2, 3) - Vector3Int::One(), Vector3Int(0, 1, 2));
  const Vector3 asFloat = Vector3Int(1, 2, 3);
  EXPECT_EQ(asFloat, Vector3(1, 2, 3));
}

}  // namespace
}  // namespace engine

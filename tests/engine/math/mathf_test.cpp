// The scalar helpers: the approximate comparison, rounding and angle wrapping.
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Pins scalar helpers down at the values where they are easiest to get wrong: equal infinities and
// NaN, halves, numbers outside the int range, negative angles and ranges of no width. The calls
// share no state, so the checks can stand in any order.
TEST(Mathf, ApproximatelyUsesRelativeToleranceWithDenormalFloor) {
  struct Case {
    float a;
    float b;
    bool equal;
  };
  // NaN equals nothing, and the difference of two equal infinities is NaN, so both pairs are
  // expected to compare as unequal.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {4.0f, 4.0f, true},
      {0.0f, 0.0f, true},
      {1.0f, std::nextafter(1.0f, 2.0f), true},
      {1.0f, 1.0000005f, true},
      {1.0f, 1.000002f, false},
      {1e6f, 1e6f + 0.5f, true},   // tolerance 1.0 at this size
      {1e6f, 1e6f + 2.0f, false},
      {0.0f, 1e-45f, true},        // inside 8 x the smallest denormal
      {0.0f, 1e-43f, false},
      {0.0f, 1e-30f, false},
      {-2.0f, 2.0f, false},
      {nan, nan, false},
      {inf, inf, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    // Swapping the arguments must not matter, so the tolerance cannot depend on one side alone.
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

TEST(Mathf, RoundsHalvesToEvenAndSaturatesOutsideIntRange) {
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
  EXPECT_EQ(Mathf::RoundToInt(-2.6f), -3);
  EXPECT_EQ(Mathf::Round(0.5f), 0.0f);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  // 3e9 is above the largest int, 2147483647. A plain cast would be undefined there, so the range
  // has to be checked before converting.
  EXPECT_EQ(Mathf::FloorToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), std::numeric_limits<int>::min());
}

TEST(Mathf, WrapsAnglesAndRanges) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
  // Unlike std::fmod, which would give -10, the result stays between 0 and the length.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  // The short way from 350 to 10 is +20, and half of it gives 360: the result is not wrapped back
  // to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 1.0f), 0.5f);
  // The value rises to 1, is back at 0 for an input of 2, then rises again to 0.25.
  EXPECT_FLOAT_EQ(Mathf::PingPong(2.25f, 1.0f), 0.25f);
}

TEST(Mathf, InterpolatesAndMoves) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // A range of no width gives 0 instead of dividing by zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  // With t = 0.25, t * t * (3 - 2t) is 0.0625 * 2.5 = 0.15625, a share of 10 that makes 1.5625.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

}  // namespace
}  // namespace engine

// MathHelpers: the listed cases and the HSV round trip behind WithHue.
#include "gamecore/foundation/math_helpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace gamecore {
namespace {

// Checks MathHelpers against fixed values, and checks RgbToHsv and HsvToRgb against each other by
// converting colours there and back. The functions take plain local structs with x, y, z or r, g,
// b, a members and hand back the same type. Exact comparison is used where the result must be
// exact, and a tolerance where rounding may enter.
struct Point {
  float x = 0, y = 0, z = 0;
};
struct Colour {
  float r = 0, g = 0, b = 0, a = 0;
};

TEST(MathHelpers, BinomialAndRounding) {
  EXPECT_EQ(MathHelpers::Binomial(5, 2), 10);
  EXPECT_EQ(MathHelpers::Binomial(5, 5), 1);
  EXPECT_EQ(MathHelpers::Binomial(5, 0), 1);
  EXPECT_EQ(MathHelpers::Binomial(52, 5), 2598960);
  // This result needs a 64-bit return type, and multiplying out the whole numerator before
  // dividing would overflow even that.
  EXPECT_EQ(MathHelpers::Binomial(60, 30), 118264581564861424);

  // The second argument is the number of steps per unit: 0.26 * 4 = 1.04 rounds to 1, giving 0.25.
  // Negative input is not symmetric: -1.04 plus a half is -0.54, which truncates to 0.
  EXPECT_EQ(MathHelpers::RoundToStep(0.26f, 4.0f), 0.25f);
  EXPECT_EQ(MathHelpers::RoundToStep(-0.26f, 4.0f), 0.0f);
  EXPECT_EQ(MathHelpers::RoundToStep(0.375f, 4.0f), 0.5f);
  EXPECT_EQ(MathHelpers::RoundToStepDouble(-0.26, 4.0), 0.0);
  EXPECT_EQ(MathHelpers::RoundToStepDouble(1.13, 10.0), 1.1);

  // 0 and 2 map to 1 and 3; the other inputs tried, 3 and -1, give 0.
  EXPECT_EQ(MathHelpers::MapKind(0), 1);
  EXPECT_EQ(MathHelpers::MapKind(2), 3);
  EXPECT_EQ(MathHelpers::MapKind(3), 0);
  EXPECT_EQ(MathHelpers::MapKind(-1), 0);
  EXPECT_TRUE(MathHelpers::IsKindOneOrThree(3));
  EXPECT_FALSE(MathHelpers::IsKindOneOrThree(2));
}

TEST(MathHelpers, QuadraticBezier) {
  const Point p0{1, 2, 3};
  const Point p1{-4, 8, 0};
  const Point p2{10, -2, 6};
  const Point start = MathHelpers::QuadraticBezier(0.0f, p0, p1, p2);
  const Point end = MathHelpers::QuadraticBezier(1.0f, p0, p1, p2);
  const Point mid = MathHelpers::QuadraticBezier(0.5f, p0, p1, p2);
  EXPECT_EQ(start.x, 1.0f);
  EXPECT_EQ(start.z, 3.0f);
  EXPECT_EQ(end.x, 10.0f);
  EXPECT_EQ(end.y, -2.0f);
  // At one half the weights are 1/4, 1/2 and 1/4, so x is (1 - 8 + 10) / 4 = 0.75.
  EXPECT_FLOAT_EQ(mid.x, (1.0f - 8.0f + 10.0f) / 4.0f);
  EXPECT_FLOAT_EQ(mid.y, (2.0f + 16.0f - 2.0f) / 4.0f);
  EXPECT_FLOAT_EQ(mid.z, (3.0f + 0.0f + 6.0f) / 4.0f);
}

TEST(MathHelpers, ApproximateTests) {
  EXPECT_TRUE(MathHelpers::IsPositive(0.0000001f));
  // Denormal values count as zero, which is also why -1e-44 is not negative below, while 1e-30 is
  // a normal float and counts as non-zero.
  EXPECT_TRUE(MathHelpers::IsZero(std::numeric_limits<float>::denorm_min()));
  EXPECT_TRUE(MathHelpers::Approximately(1.0f, 1.0000005f));
  EXPECT_FALSE(MathHelpers::Approximately(1.0f, 1.00001f));
  // The lower bound itself lies outside the range.
  EXPECT_FALSE(MathHelpers::IsWithin(1.0f, 2.0f, 1.0f));
  EXPECT_TRUE(MathHelpers::IsWithin(1.0f, 2.0f, 1.5f));
  EXPECT_TRUE(MathHelpers::IsNegative(-0.001f));
  EXPECT_FALSE(MathHelpers::IsNegative(-1e-44f));
  EXPECT_TRUE(MathHelpers::IsNonZero(1e-30f));
}

TEST(MathHelpers, WithHueKeepsSaturationAndValueAndSetsAlpha) {
  const Colour red{1.0f, 0.0f, 0.0f, 0.25f};
  const Colour green = MathHelpers::WithHue(red, 120);
  EXPECT_FLOAT_EQ(green.r, 0.0f);
  EXPECT_FLOAT_EQ(green.g, 1.0f);
  EXPECT_FLOAT_EQ(green.b, 0.0f);
  EXPECT_EQ(green.a, 1.0f);

  // The largest channel is 2 and the smallest 1, so value is 2 and saturation 0.5. Hue 240 puts
  // the 2 into blue and the 1 into red.
  const Colour bright{2.0f, 1.0f, 1.0f, 1.0f};  // values above 1 stay
  const Colour shifted = MathHelpers::WithHue(bright, 240);
  EXPECT_FLOAT_EQ(shifted.b, 2.0f);
  EXPECT_FLOAT_EQ(shifted.r, 1.0f);

  // No two channels are equal in any combination, so the hue is defined throughout.
  for (float r : {0.1f, 0.5f, 0.9f}) {
    for (float g : {0.0f, 0.3f, 0.7f}) {
      for (float b : {0.2f, 0.6f, 1.0f}) {
        float h, s, v, r2, g2, b2;
        MathHelpers::RgbToHsv(r, g, b, h, s, v);
        MathHelpers::HsvToRgb(h, s, v, r2, g2, b2);
        EXPECT_NEAR(r, r2, 1e-6f);
        EXPECT_NEAR(g, g2, 1e-6f);
        EXPECT_NEAR(b, b2, 1e-6f);
      }
    }
  }
}

}  // namespace
}  // namespace gamecore

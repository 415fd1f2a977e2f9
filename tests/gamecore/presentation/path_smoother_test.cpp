// Lowering, kept ends and sampled corners of a smoothed path.
#include "gamecore/presentation/path_smoother.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace gamecore {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(PathSmoother, ACornerBecomesACurveFromAFifthOfEachLeg) {
  std::vector<Vector3> points{{0, 0, 0}, {30, 0, 0}, {30, 0, 30}};
  PathSmoother::Smooth(points);
  ASSERT_EQ(points.size(), 103u);
  ExpectNear(points.front(), {0, -1.5f, 0});
  ExpectNear(points[1], {24, -1.5f, 0});
  // The next leg is measured to the unlowered input point.
  const Vector3 corner{30, -1.5f, 0};
  EXPECT_NEAR(Vector3::Distance(points[101], corner), 6.0075f, 1e-4f);
  ExpectNear(points.back(), {30, -1.5f, 30});
  // Halfway along the curve: a quarter start, a half corner, a quarter end.
  ExpectNear(points[51], 0.25f * points[1] + 0.5f * corner + 0.25f * points[101]);
}

TEST(PathSmoother, CountsAndShortLegs) {
  struct Case {
    std::size_t n;
    std::size_t expected;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 103}, Case{4, 204}}) {
    std::vector<Vector3> points;
    for (std::size_t i = 0; i < c.n; ++i) points.push_back({static_cast<float>(i) * 30.0f, 2.0f, (i % 2) * 30.0f});
    PathSmoother::Smooth(points);
    EXPECT_EQ(points.size(), c.expected) << c.n << " points";
    if (c.n > 0) ExpectNear(points.front(), {0, 0.5f, 0});
  }
  // Legs shorter than 10 still reach 2 from the corner.
  std::vector<Vector3> tight{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  PathSmoother::Smooth(tight);
  ExpectNear(tight[1], {-1, -1.5f, 0});
}

}  // namespace
}  // namespace gamecore

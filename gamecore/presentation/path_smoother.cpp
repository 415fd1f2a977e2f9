// PathSmoother: lowering and curved corners.
#include "gamecore/presentation/path_smoother.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "gamecore/foundation/math_helpers.h"

namespace gamecore {

namespace {

// A fifth of a leg, at least 2 (and 2 for a leg that is not a number).
float CornerReach(engine::Vector3 leg) {
  const float reach = leg.Magnitude() / 5.0f;
  return (std::isnan(reach) || reach < 2.0f) ? 2.0f : reach;
}

}  // namespace

void PathSmoother::Smooth(std::vector<engine::Vector3>& points) {
  std::vector<engine::Vector3> work;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Vector3 c = points[i] - engine::Vector3(0.0f, kLowering, 0.0f);
    if (i == 0 || i == n - 1) {
      work.push_back(c);
      continue;
    }
    const engine::Vector3 prev = work.back();
    const engine::Vector3 next = points[i + 1];  // the input point, not lowered
    const engine::Vector3 start = c - (c - prev).Normalized() * CornerReach(c - prev);
    const engine::Vector3 end = c + (next - c).Normalized() * CornerReach(next - c);
    for (int j = 0; j < kSamplesPerCorner; ++j) {
      work.push_back(MathHelpers::QuadraticBezier(static_cast<float>(j) * 0.01f, start, c, end));
    }
  }
  points = std::move(work);
}

}  // namespace gamecore

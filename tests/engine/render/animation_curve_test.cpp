// Curve evaluation between and beyond the keys.
#include "engine/render/animation_curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(line.Keys()[0].inTangent, 1.0f);
  EXPECT_EQ(line.Keys()[1].outTangent, 1.0f);
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
  EXPECT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(line.Evaluate(2.0f), 1.0f);
  // Flat tangents give the smooth step between the keys.
  const AnimationCurve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace engine

// The spinner at 1/64 s frames: when it turns back, when it turns by -36 degrees, the image one
// frame behind, and no turn at all with a zero gap.
#include "gamecore/platform/fill_amount_animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

class FillAmountAnimatorTest : public testing::GameTest {
 protected:
  FillAmountAnimator* Build(float gap) {
    auto* object = engine::GameObject::Create("spinner");
    auto* spinner = object->AddComponent<FillAmountAnimator>();
    spinner->Gap = gap;
    spinner->Image = object->AddComponent<engine::ui::Image>();
    return spinner;
  }
  static float Z(const FillAmountAnimator* spinner) { return spinner->GetTransform().LocalEulerAngles().z; }
};

TEST_F(FillAmountAnimatorTest, TurnsBackAtFrame71AndTurnsAtFrames149And305) {
  FillAmountAnimator* spinner = Build(0.1f);
  int shrinkingFrom = 0;
  std::vector<int> turns;
  std::vector<float> angles;
  float previousValue = spinner->Value;
  float previousZ = Z(spinner);
  for (int frame = 1; frame <= 320; ++frame) {
    StepFrames(1, 1.0 / 64.0);
    // The image shows the value the frame started with (clamped).
    EXPECT_FLOAT_EQ(spinner->Image->FillAmount(), std::fmin(1.0f, std::fmax(0.0f, previousValue))) << frame;
    previousValue = spinner->Value;
    if (!spinner->Growing && shrinkingFrom == 0) shrinkingFrom = frame;
    const float z = Z(spinner);
    if (std::fabs(z - previousZ) > 1e-3f) {
      turns.push_back(frame);
      angles.push_back(z);
    }
    previousZ = z;
  }
  EXPECT_EQ(shrinkingFrom, 71);
  EXPECT_EQ(turns, (std::vector<int>{149, 305}));
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_NEAR(angles[0], 324.0f, 1e-3f);
  EXPECT_NEAR(angles[1], 288.0f, 1e-3f);
  EXPECT_TRUE(spinner->Image->FillClockwise());
}

TEST_F(FillAmountAnimatorTest, WithAZeroGapItNeverTurnsByANonZeroAngle) {
  FillAmountAnimator* spinner = Build(0.0f);
  bool sawAnticlockwise = false;
  for (int frame = 1; frame <= 400; ++frame) {
    StepFrames(1, 1.0 / 64.0);
    if (!spinner->Image->FillClockwise()) sawAnticlockwise = true;
    ASSERT_NEAR(Z(spinner), 0.0f, 1e-4f) << frame;
  }
  EXPECT_TRUE(sawAnticlockwise);  // it still runs back and forth
}

TEST_F(FillAmountAnimatorTest, WithoutAnImageNothingMoves) {
  FillAmountAnimator* spinner = Build(0.1f);
  runtime().DestroyImmediate(spinner->Image.Get());
  StepFrames(5, 1.0 / 64.0);
  EXPECT_EQ(spinner->Value, 0.0f);
}

}  // namespace
}  // namespace gamecore

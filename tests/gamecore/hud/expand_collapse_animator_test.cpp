// Tests of the expand/collapse scale animation.
#include "gamecore/hud/expand_collapse_animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Drives the animator frame by frame and checks progress, state, scale and the change reports
// together. The fixture gives the panel a base scale of 2 and records each OnChanged value in
// changes, so a test can tell a silent change from a reported one. Frames are stepped by hand at
// 0.1 seconds, which makes every progress value below a plain quotient of step and duration.
class ExpandCollapseAnimatorTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto* object = engine::GameObject::Create("Panel");
    // The open scale is 1.25 times the base, so x runs from 2 to 2.5. The different z of 1 shows
    // that each axis is scaled from its own base.
    object->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    animator = object->AddComponent<ExpandCollapseAnimator>();
    animator->OnChanged.Add(engine::Event<bool>::Listener::Lambda([this](bool open) { changes.push_back(open); }));
  }
  float ScaleX() const { return animator->GetTransform().LocalScale().x; }

  ExpandCollapseAnimator* animator = nullptr;
  std::vector<bool> changes;
};

TEST_F(ExpandCollapseAnimatorTest, OpenOverHalfASecondStepsFromTheNextFrameAndReportsOnce) {
  animator->Open(0.5f);  // the routine's first resume, at once, takes no step
  EXPECT_EQ(animator->State, ExpandCollapseAnimator::kOpening);
  EXPECT_TRUE(animator->IsAnimating());
  EXPECT_FLOAT_EQ(animator->Progress, 0.0f);
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    // A step of 0.1 over a duration of 0.5 adds 0.2, so the fifth frame reaches 1 and is the only
    // one that reports.
    StepFrames(1, 0.1);
    progress.push_back(animator->Progress);
    EXPECT_EQ(changes.size(), i == 4 ? 1u : 0u) << i;
  }
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_EQ(animator->State, ExpandCollapseAnimator::kOpen);
  EXPECT_FLOAT_EQ(ScaleX(), 2.5f);
  EXPECT_FALSE(animator->Routine.IsRunning());
  StepFrames(3, 0.1);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ExpandCollapseAnimatorTest, CloseWhileOpeningShrinksFromWhereItIs) {
  animator->Open(0.5f);
  StepFrames(2, 0.1);
  ASSERT_NEAR(animator->Progress, 0.4f, 1e-6f);
  // Closing starts from the 0.4 reached so far, not from 1, so two steps of 0.2 finish it. The
  // abandoned opening never reports true.
  animator->Close(0.5f);
  EXPECT_EQ(animator->State, ExpandCollapseAnimator::kClosing);
  EXPECT_NEAR(animator->Progress, 0.4f, 1e-6f);
  StepFrames(1, 0.1);
  EXPECT_NEAR(animator->Progress, 0.2f, 1e-6f);
  EXPECT_TRUE(changes.empty());
  StepFrames(1, 0.1);
  EXPECT_FLOAT_EQ(animator->Progress, 0.0f);
  EXPECT_EQ(changes, std::vector<bool>{false});
  EXPECT_EQ(animator->State, ExpandCollapseAnimator::kClosed);
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(ExpandCollapseAnimatorTest, AnInactiveObjectOrDurationZeroChangesAtOnce) {
  animator->GetGameObject().SetActive(false);
  animator->Open(0.5f);
  EXPECT_EQ(animator->State, ExpandCollapseAnimator::kOpen);
  EXPECT_FLOAT_EQ(ScaleX(), 2.5f);
  animator->GetGameObject().SetActive(true);
  animator->Close(0.0f);
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ExpandCollapseAnimatorTest, SilentJumpsAndTheBaseCapturedOnlyWhenClosed) {
  animator->SetOpen(true);
  EXPECT_EQ(animator->State, ExpandCollapseAnimator::kOpen);
  EXPECT_FLOAT_EQ(ScaleX(), 2.5f);
  EXPECT_TRUE(changes.empty());
  // Unlike SetOpen(true) above, this call reports, which is where the true in the final list comes
  // from.
  animator->OpenImmediately();  // open: the base stays 2, not the open 2.5
  EXPECT_FLOAT_EQ(animator->BaseScale.x, 2.0f);
  // A new base is applied at once in the current state: 4 times 1.25 gives 5 while open.
  animator->SetBaseScale({4.0f, 4.0f, 4.0f});
  EXPECT_FLOAT_EQ(ScaleX(), 5.0f);
  animator->SetClosed(false);
  EXPECT_FLOAT_EQ(ScaleX(), 4.0f);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ExpandCollapseAnimatorTest, ApplyProgressClampsAndNaNIsOpen) {
  // Out-of-range progress ends at the nearer limit, and 0.5 gives 2 * (1 + 0.25 * 0.5) = 2.25.
  const std::pair<float, float> cases[] = {{1.7f, 2.5f}, {-2.0f, 2.0f}, {std::nanf(""), 2.5f}, {0.5f, 2.25f}};
  for (const auto& [t, scale] : cases) {
    animator->ApplyProgress(t);
    EXPECT_FLOAT_EQ(ScaleX(), scale) << t;
  }
  EXPECT_FLOAT_EQ(animator->GetTransform().LocalScale().z, 1.125f);
}

TEST_F(ExpandCollapseAnimatorTest, TimeScaleZeroHaltsIt) {
  animator->Open(0.5f);
  StepFrames(1, 0.1);
  engine::Time::SetTimeScale(0.0f);
  // Five frames pass with no progress, so the value stays at the 0.2 of the first step. The four
  // later steps add the remaining 0.8.
  StepFrames(5, 0.1);
  EXPECT_NEAR(animator->Progress, 0.2f, 1e-6f);
  engine::Time::SetTimeScale(1.0f);
  StepFrames(4, 0.1);
  EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(ExpandCollapseAnimatorTest, AListenerThatClosesOnOpenKeepsItsNewRoutine) {
  animator->OnChanged.Add(engine::Event<bool>::Listener::Lambda([this](bool open) {
    if (open) animator->Close(0.5f);
  }));
  animator->Open(0.1f);
  // The first frame completes the opening, and the listener calls Close from inside that report.
  // The ending routine must not clear the new one, which needs five more frames.
  StepFrames(2, 0.1);
  EXPECT_EQ(animator->State, ExpandCollapseAnimator::kClosing);
  EXPECT_TRUE(animator->Routine.IsRunning());
  StepFrames(7, 0.1);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace gamecore::testing

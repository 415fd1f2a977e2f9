// Tests of the cursor manager's states and its animation.
#include "gamecore/hud/cursor_manager.h"

#include "engine/core/time.h"
#include "tests/gamecore/hud/cursor_test_support.h"

namespace gamecore::testing {
namespace {

// Drives the cursor manager with counted requests of kinds 1 to 6 and checks the state it settles
// in and the picture on show. Adding, removing or clearing requests changes a count and then
// evaluates the rules of the current state, whereas SetState switches directly and leaves the
// rules to the next evaluation. The picture is compared as text, such as "s4f1" for state 4 and
// frame 1.
class CursorManagerTest : public CursorFixture {};

TEST_F(CursorManagerTest, TransitionRules) {
  struct Step {
    const char* what;
    int from;
    std::vector<std::pair<int, int>> requests;  // (kind, +1 add / -1 remove), in order
    std::vector<int> statesAfterEach;
  };
  // Each row gives the start state, the requests in order and the state expected after each one.
  // Kind 4 has no rule of its own, so adding it only triggers an evaluation: from 8 it leads to 9
  // because no kind 3 request is counted.
  const Step steps[] = {
      {"kind 5 from 1, then back", 1, {{5, +1}, {5, -1}}, {2, 1}},
      {"kind 3 animates 3, kind 6 stops it", 3, {{3, +1}, {6, +1}}, {4, 3}},
      {"8 without kind 3 goes to 9", 8, {{4, +1}}, {9}},
      {"8 with kind 3 stays", 8, {{3, +1}, {4, +1}}, {8, 8}},
      {"8 with kind 6 goes to 7", 8, {{3, +1}, {6, +1}}, {8, 7}},
      {"kind 2 is counted", 1, {{2, +1}, {2, -1}}, {2, 1}},
      {"5 to 6 on kind 2", 5, {{2, +1}, {5, +1}}, {6, 5}},
      {"kind 4 takes part in no rule", 2, {{1, +1}, {1, -1}, {4, +1}}, {2, 1, 1}},
      {"a state without rules", 10, {{5, +1}}, {10}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Clears the counts directly, so requests left by the previous row cannot influence this one
    // and no rule runs on the way.
    for (int* count : {&manager->RequestCount1, &manager->RequestCount2, &manager->RequestCount3,
                       &manager->RequestCount4, &manager->RequestCount5, &manager->RequestCount6}) {
      *count = 0;
    }
    manager->CurrentState = 0;
    manager->SetState(step.from);
    ASSERT_EQ(manager->CurrentState, step.from);
    for (std::size_t i = 0; i < step.requests.size(); ++i) {
      const auto [kind, delta] = step.requests[i];
      if (delta > 0) {
        manager->AddRequest(kind);
      } else {
        manager->RemoveRequest(kind);
      }
      EXPECT_EQ(manager->CurrentState, step.statesAfterEach[i]) << i;
    }
  }
}

TEST_F(CursorManagerTest, SetStateShowsAtOnceAndTheNextEvaluationAppliesItsRules) {
  EXPECT_EQ(Shown(), "s1f0");
  manager->AddRequest(3);  // state 1 ignores kind 3
  EXPECT_EQ(manager->CurrentState, 1);
  manager->SetState(7);
  // The kind 3 request is already counted, yet 7 stays until something evaluates again.
  EXPECT_EQ(Shown(), "s7f0");
  manager->RemoveRequest(1);  // never added: stays 0; the rules of 7 see kind 3
  EXPECT_EQ(manager->RequestCount1, 0);
  EXPECT_EQ(manager->CurrentState, 8);
  EXPECT_EQ(Shown(), "s8f0");
  EXPECT_FLOAT_EQ(manager->FrameRate, CursorManager::kAnimatedFrameRate);
}

TEST_F(CursorManagerTest, ClearingKind2RequestsReturnsToTheIdleState) {
  manager->AddRequest(2);
  manager->AddRequest(2);
  EXPECT_EQ(manager->CurrentState, 2);
  // Two requests were added, so a single removal would leave one and keep state 2; this drops both
  // and evaluates.
  manager->ClearKind2Requests();
  EXPECT_EQ(manager->RequestCount2, 0);
  EXPECT_EQ(manager->CurrentState, 1);
  EXPECT_EQ(Shown(), "s1f0");
}

TEST_F(CursorManagerTest, FourFramesShowInTurnOverPoint42SecondsAndAgain) {
  Enter(3);
  manager->AddRequest(3);
  ASSERT_EQ(manager->CurrentState, 4);
  EXPECT_EQ(Shown(), "s4f0");
  std::vector<std::string> shown;
  for (int frame = 0; frame < 9; ++frame) {
    // The frame is the time within the cycle divided by 0.14 and rounded: 0.1 gives 0.71, so frame
    // 1, and 0.4 gives 2.86, so frame 3. At 0.5 the cycle has wrapped to 0.08, again frame 1, and
    // at 0.9 it stands at 0.06, so frame 0.
    StepFrames(1, 0.1);
    shown.push_back(Shown());
  }
  // A step lasts 0.14 s, the first and last frames half of one; past the 0.42 s cycle it
  // starts again.
  EXPECT_EQ(shown, (std::vector<std::string>{"s4f1", "s4f1", "s4f2", "s4f3", "s4f1", "s4f1", "s4f2", "s4f3",
                                             "s4f0"}));
  // It runs on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  // The cycle goes from 0.06 to 0.13, which rounds to frame 1, although scaled time stands still.
  StepFrames(1, 0.07);
  EXPECT_EQ(Shown(), "s4f1");
}

TEST_F(CursorManagerTest, WithoutAGamepadPointerRequestsAreCountedAndAppliedLater) {
  engine::Runtime::Current().DestroyImmediate(&pointer->GetGameObject());
  manager->AddRequest(5);
  // The request is kept although no rule is applied without a pointer, so it is not lost.
  EXPECT_EQ(manager->RequestCount5, 1);
  EXPECT_EQ(manager->CurrentState, 1);
  EXPECT_EQ(Shown(), "s1f0");
  content::BuildGamepadPointer();
  // Kind 4 matters in no rule; it only starts the evaluation that finds the waiting kind 5 request
  // and leads to state 2.
  manager->AddRequest(4);
  EXPECT_EQ(manager->CurrentState, 2);
  EXPECT_EQ(Shown(), "s2f0");
}

TEST_F(CursorManagerTest, WithoutASoftwareCursorStatesStillChange) {
  // Held before the cursor is destroyed, to show afterwards that its image went with it.
  const engine::Ref<engine::ui::Image> image = cursor->CursorImage;
  engine::Runtime::Current().DestroyImmediate(&cursor->GetGameObject());
  manager->AddRequest(5);
  EXPECT_EQ(manager->CurrentState, 2);
  EXPECT_FALSE(image.IsAlive());
  // One more frame with the image gone, so the per-frame work also runs without a target.
  StepFrames(1);
}

}  // namespace
}  // namespace gamecore::testing

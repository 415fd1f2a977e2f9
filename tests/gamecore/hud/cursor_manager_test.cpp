// Tests of the cursor manager's states, its animation and the kind-5 request holder.
#include "gamecore/hud/cursor_manager.h"

#include "content/input/input_ui.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "gamecore/hud/cursor_request_holder.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

std::string NameOf(const engine::ui::Sprite* sprite) { return sprite != nullptr ? sprite->Name() : "none"; }

class CursorManagerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    cursor = content::BuildSoftwareCursor();
    pointer = content::BuildGamepadPointer();
    manager = engine::GameObject::Create("Cursor manager")->AddComponent<CursorManager>();
    CursorManager::Frames* arrays[] = {&manager->State1Frames, &manager->State2Frames, &manager->State3Frames,
                                       &manager->State4Frames, &manager->State5Frames, &manager->State6Frames,
                                       &manager->State7Frames, &manager->State8Frames, &manager->State9Frames};
    for (int state = 1; state <= 9; ++state) {
      const int frames = (state == 4 || state == 6 || state == 8) ? 4 : 1;
      for (int f = 0; f < frames; ++f) {
        arrays[state - 1]->push_back(
            engine::ui::Sprite::Create("s" + std::to_string(state) + "f" + std::to_string(f)));
      }
    }
    StepFrames(1);  // start: state 1
  }
  std::string Shown() const { return NameOf(cursor->CursorImage->GetSprite()); }
  // Puts the manager into state by SetState and checks it shows.
  void Enter(int state) {
    manager->SetState(state);
    ASSERT_EQ(manager->CurrentState, state);
  }

  SoftwareCursor* cursor = nullptr;
  VirtualPointerInput* pointer = nullptr;
  CursorManager* manager = nullptr;
};

class CursorRequestHolderTest : public CursorManagerTest {
 protected:
  CursorRequestHolder* MakeHolder(bool buttonEnabled) {
    auto* object = engine::GameObject::Create("Holder");
    object->SetActive(false);
    object->AddComponent<engine::ui::Button>()->SetEnabled(buttonEnabled);
    auto* holder = object->AddComponent<CursorRequestHolder>();
    object->SetActive(true);
    return holder;
  }
};

TEST_F(CursorManagerTest, TransitionRules) {
  struct Step {
    const char* what;
    int from;
    std::vector<std::pair<int, int>> requests;  // (kind, +1 add / -1 remove), in order
    std::vector<int> statesAfterEach;
  };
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
    StepFrames(1, 0.1);
    shown.push_back(Shown());
  }
  // A step lasts 0.14 s, the first and last frames half of one; past the 0.42 s cycle it
  // starts again.
  EXPECT_EQ(shown, (std::vector<std::string>{"s4f1", "s4f1", "s4f2", "s4f3", "s4f1", "s4f1", "s4f2", "s4f3",
                                             "s4f0"}));
  // It runs on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  StepFrames(1, 0.07);
  EXPECT_EQ(Shown(), "s4f1");
}

TEST_F(CursorManagerTest, WithoutAGamepadPointerRequestsAreCountedAndAppliedLater) {
  engine::Runtime::Current().DestroyImmediate(&pointer->GetGameObject());
  manager->AddRequest(5);
  EXPECT_EQ(manager->RequestCount5, 1);
  EXPECT_EQ(manager->CurrentState, 1);
  EXPECT_EQ(Shown(), "s1f0");
  content::BuildGamepadPointer();
  manager->AddRequest(4);
  EXPECT_EQ(manager->CurrentState, 2);
  EXPECT_EQ(Shown(), "s2f0");
}

TEST_F(CursorManagerTest, WithoutASoftwareCursorStatesStillChange) {
  engine::ui::Image* image = cursor->CursorImage.Get();
  engine::Runtime::Current().DestroyImmediate(&cursor->GetGameObject());
  manager->AddRequest(5);
  EXPECT_EQ(manager->CurrentState, 2);
  EXPECT_FALSE(engine::IsAlive(image));
  StepFrames(1);
}

TEST_F(CursorRequestHolderTest, HoldsAKind5RequestWhileEnabled) {
  CursorRequestHolder* holder = MakeHolder(true);
  EXPECT_TRUE(holder->Holding);
  EXPECT_EQ(manager->RequestCount5, 1);
  EXPECT_EQ(manager->CurrentState, 2);
  holder->SetEnabled(false);
  EXPECT_FALSE(holder->Holding);
  EXPECT_EQ(manager->RequestCount5, 0);
  EXPECT_EQ(manager->CurrentState, 1);
  holder->SetEnabled(true);
  engine::Runtime::Current().DestroyImmediate(&holder->GetGameObject());
  EXPECT_EQ(manager->RequestCount5, 0);
}

TEST_F(CursorRequestHolderTest, GivesBackOnlyWhatItHoldsWhateverTheButton) {
  CursorRequestHolder* other = MakeHolder(true);
  CursorRequestHolder* offAtEnable = MakeHolder(false);
  EXPECT_FALSE(offAtEnable->Holding);
  offAtEnable->Button->SetEnabled(true);
  offAtEnable->SetEnabled(false);  // removes nothing: the other holder's request stays
  EXPECT_EQ(manager->RequestCount5, 1);
  EXPECT_EQ(manager->CurrentState, 2);

  other->Button->SetEnabled(false);
  other->SetEnabled(false);  // it added one: it gives it back although its button is off
  EXPECT_EQ(manager->RequestCount5, 0);
  EXPECT_EQ(manager->CurrentState, 1);
}

}  // namespace
}  // namespace gamecore::testing

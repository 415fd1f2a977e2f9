// Tests of the option stepper: the d-pad hold repeat, options and indicators, the value and
// index operations and the selection-state answers.
#include "gamecore/widgets/option_stepper.h"

#include <stdexcept>

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using engine::GamepadButton;
// Exercises a stepper that moves through a list of options by held d-pad, clicks or direct calls,
// and checks its index, label, dots, arrows and events. The fixture wires a complete stepper and
// records each raised index, so tests can compare both the final state and the events on the way.
// D-pad tests must select the stepper first. A frame of 1/64 s is exact in binary, so hold times
// add up without rounding and the repeat counts stay exact at whole seconds.
constexpr double kFrame = 1.0 / 64.0;

class OptionStepperTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::GameObject* object = RectObject("Stepper", 500, 500, 300, 60);
    // Kept inactive until label, dots, arrows and sprites are assigned, so the wake step finds
    // them all.
    object->SetActive(false);
    stepper = object->AddComponent<OptionStepper>();
    stepper->Label = engine::GameObject::Create("Label", object)->AddComponent<engine::ui::Text>();
    for (int i = 0; i < 3; ++i) {
      stepper->Indicators.emplace_back(
          engine::GameObject::Create("Dot" + std::to_string(i), object)->AddComponent<engine::ui::Image>());
    }
    stepper->PreviousArrow = engine::GameObject::Create("Previous", object);
    stepper->NextArrow = engine::GameObject::Create("Next", object);
    stepper->SelectedDot = engine::ui::Sprite::Create("on");
    stepper->UnselectedDot = engine::ui::Sprite::Create("off");
    object->SetActive(true);
    stepper->IndexChanged.Add(engine::Delegate<void(std::int32_t)>::Lambda([this](std::int32_t i) { raised.push_back(i); }));
    pad = AssignedPad();
  }
  // Produces labels from Option 0 to Option count - 1, so a label's number equals its index.
  void SetOptions(int count, bool keepIndex = false) {
    std::vector<std::string> options;
    for (int i = 0; i < count; ++i) options.push_back("Option " + std::to_string(i));
    stepper->SetOptions(options, keepIndex);
  }
  std::vector<bool> Dots() const {
    std::vector<bool> shown;
    for (const auto& dot : stepper->Indicators) shown.push_back(dot->GetGameObject().ActiveSelf());
    return shown;
  }

  OptionStepper* stepper = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
  // Indexes in the order IndexChanged raised them; a step without an event adds nothing.
  std::vector<std::int32_t> raised;
};

TEST_F(OptionStepperTest, HeldRightStepsAtThePressThenRepeatsFasterAndFaster) {
  SetOptions(10);
  events->SetSelectedGameObject(&stepper->GetGameObject());
  PadButton(*pad, GamepadButton::DpadRight, true);
  StepFrames(1, kFrame);
  EXPECT_EQ(stepper->Index, 1);
  EXPECT_EQ(events->CurrentSelectedGameObject(), &stepper->GetGameObject());  // the navigator left it alone
  // Frames held after the press frame, with the repeats expected by then: 1 after one second, 3
  // after two, 5 after three.
  const struct {
    int heldFrames;
    int repeats;
  } marks[] = {{64, 1}, {128, 3}, {192, 5}};
  int held = 0;
  for (const auto& mark : marks) {
    // Steps only the difference to the previous mark, as the button stays down throughout.
    StepFrames(mark.heldFrames - held, kFrame);
    held = mark.heldFrames;
    EXPECT_EQ(stepper->RightRepeats, mark.repeats) << held;
    // The press itself made the first step, so the index runs one ahead of the repeats: 1 + 5 = 6
    // at the last mark.
    EXPECT_EQ(stepper->Index, 1 + mark.repeats) << held;
  }
  EXPECT_EQ(stepper->LabelText(), "Option 6");
  PadButton(*pad, GamepadButton::DpadRight, false);
  // A full second after the release would have brought further repeats if the hold were still
  // counted.
  StepFrames(64, kFrame);
  EXPECT_EQ(stepper->Index, 6);
}

TEST_F(OptionStepperTest, HoldingLeftAtTheFirstOptionCountsRepeatsThatAreNotMadeUpLater) {
  SetOptions(10);
  events->SetSelectedGameObject(&stepper->GetGameObject());
  PadButton(*pad, GamepadButton::DpadLeft, true);
  // One press frame plus 128 held frames, which is the two-second mark with its 3 repeats.
  StepFrames(129, kFrame);
  EXPECT_EQ(stepper->Index, 0);
  EXPECT_EQ(stepper->LeftRepeats, 3);
  // Moves away from the edge so that a left step would now be possible and would show.
  stepper->SetIndex(5);
  StepFrames(1, kFrame);  // still within the third repeat's span: nothing owed
  EXPECT_EQ(stepper->Index, 5);
}

// Holds for more than a second, long enough for both the press step and a repeat to show up.
TEST_F(OptionStepperTest, WithoutTheSelectionTheDpadDoesNothing) {
  SetOptions(10);
  PadButton(*pad, GamepadButton::DpadRight, true);
  StepFrames(70, kFrame);
  EXPECT_EQ(stepper->Index, 0);
}

TEST_F(OptionStepperTest, OptionsIndicatorsArrowsAndEvents) {
  SetOptions(3);
  EXPECT_EQ(Dots(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(stepper->PreviousArrow->ActiveSelf());
  EXPECT_TRUE(stepper->NextArrow->ActiveSelf());
  EXPECT_EQ(stepper->Indicators[0]->GetSprite()->Name(), "on");
  stepper->StepRight();
  stepper->StepRight();
  stepper->StepRight();  // at the end: nothing
  EXPECT_EQ(raised, (std::vector<std::int32_t>{1, 2}));
  EXPECT_FALSE(stepper->NextArrow->ActiveSelf());
  EXPECT_EQ(stepper->Indicators[2]->GetSprite()->Name(), "on");
  EXPECT_EQ(stepper->Indicators[0]->GetSprite()->Name(), "off");
  // The index was 2, so falling back to 0 is a change and raises an event, unlike the next call.
  SetOptions(2);  // back to 0, raised
  EXPECT_EQ(Dots(), (std::vector<bool>{true, true, false}));
  SetOptions(5);  // more options than dots: none shows; index was 0: no event
  EXPECT_EQ(Dots(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(raised, (std::vector<std::int32_t>{1, 2, 0}));
  stepper->SetOptions(nullptr, false);  // nothing at all
  EXPECT_EQ(stepper->Options.size(), 5u);
  // Suppression silences only the event; the index still moves.
  stepper->SetEventsSuppressed(true);
  stepper->StepRight();
  EXPECT_EQ(stepper->Index, 1);
  EXPECT_EQ(raised.size(), 3u);
}

TEST_F(OptionStepperTest, SelectValueAndIndexRanges) {
  SetOptions(4);
  stepper->SelectValue("Option 2");
  EXPECT_EQ(stepper->Index, 2);
  // An unknown value falls back to index 0 and raises, because the index was 2.
  stepper->SelectValue("missing");
  EXPECT_EQ(stepper->Index, 0);
  EXPECT_EQ(raised, (std::vector<std::int32_t>{2, 0}));
  stepper->SelectValue("missing");  // already 0: no event
  EXPECT_EQ(raised.size(), 2u);
  stepper->SetIndex(3);
  // Keeping index 3 with only two options would leave it outside 0 to 1, so the call throws.
  EXPECT_THROW(SetOptions(2, /*keepIndex=*/true), std::out_of_range);
  EXPECT_THROW(stepper->SetIndex(-1), std::out_of_range);
}

TEST_F(OptionStepperTest, ClickResetsTheHoldOfThatSide) {
  SetOptions(10);
  // Hold state is set by hand, as if the d-pad had been held, so that the zeros below must come
  // from the click.
  stepper->RightHoldTime = 2.5f;
  stepper->RightRepeats = 4;
  stepper->ClickRight();
  EXPECT_EQ(stepper->Index, 1);
  EXPECT_EQ(stepper->RightHoldTime, 0.0f);
  EXPECT_EQ(stepper->RightRepeats, 0);
}

// The states exclude one another: a press hides the selection, and the selection hides the
// highlight.
TEST_F(OptionStepperTest, SelectionStateAnswers) {
  SetOptions(2);
  EXPECT_FALSE(stepper->IsSelected());
  auto enter = Pointer();
  stepper->OnPointerEnter(enter);
  EXPECT_TRUE(stepper->IsHighlighted());
  events->SetSelectedGameObject(&stepper->GetGameObject());
  EXPECT_TRUE(stepper->IsSelected());
  EXPECT_FALSE(stepper->IsHighlighted());
  stepper->OnPointerDown(enter);
  EXPECT_TRUE(stepper->IsPressed());
  EXPECT_FALSE(stepper->IsSelected());
  // The pointer is still down here, yet a stepper that is not interactable does not report a
  // press.
  stepper->SetInteractable(false);
  EXPECT_FALSE(stepper->IsPressed());
}

}  // namespace
}  // namespace gamecore::testing

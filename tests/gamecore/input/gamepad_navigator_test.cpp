// Tests of the UI navigation module: selection steps, submit and cancel, the mouse as the
// engine's standalone module handles it, focus loss, and the selection helpers.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/horizontal_input_owner.h"
#include "gamecore/input/ui_selection.h"
#include "tests/gamecore/input/ui_test_support.h"

namespace gamecore::testing {
namespace {

using engine::GamepadButton;
using Log = std::vector<std::string>;

// Simulated pad, keyboard and mouse input is fed in frame by frame, and the tests check the
// selected object, the number of selection moves and the recorded UI events. The fixture lays out
// three buttons in a column and a fourth beside the middle one, so the neighbour in each tested
// direction is known. A component that runs in Update can consume a confirm or escape press before
// the UI step sees it. Taking the log also empties it, so tests take it once before the action
// they examine.
class OwnsHorizontal : public engine::Component, public HorizontalInputOwner {};

// A game handler that reads input in the Update walk, before the UI step.
class EarlyConsumer : public engine::Component {
 public:
  bool consumeConfirm = false;
  bool consumeEscape = false;
 protected:
  void Update() override {
    if (consumeConfirm) InputState::ConsumePress(static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId()));
    if (consumeEscape) InputState::ConsumeKeyPress(engine::Key::Escape);
  }
};

class GamepadNavigatorTest : public UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    consumer = engine::GameObject::Create("Consumer")->AddComponent<EarlyConsumer>();
    top = AddButton("Top", 100, 700);
    middle = AddButton("Middle", 100, 450);
    bottom = AddButton("Bottom", 100, 200);
    // Stands at the middle button's height but at x 700 against 100, so despite its name it is
    // what a step to the right reaches from the middle.
    left = AddButton("Left", 700, 450);
    // The listener captures the fixture, so TearDown unsubscribes it before the fixture goes away.
    moves = GamepadNavigator::SelectionMoved().Subscribe(engine::Event<>::Listener::Lambda([this] { ++moved; }));
    pad = AssignedPad();
    MouseMove(1900, 1070);  // away from every box
    Frame();
  }
  void TearDown() override {
    moves.Unsubscribe();
    UiInputTest::TearDown();
  }
  engine::ui::Button* AddButton(const std::string& name, float x, float y) {
    EventRecorder* box = Box(name, x, y, 200, 100);
    // The button shares its object with the recorder, so its events are logged under the box's
    // name, as in "submit:Middle".
    return box->GetGameObject().AddComponent<engine::ui::Button>();
  }
  engine::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }
  // The press and the release each get their own frame, so both edges are seen and the next tap
  // counts as a new press.
  void Tap(GamepadButton button) {
    PadButton(*pad, button, true);
    Frame();
    PadButton(*pad, button, false);
    Frame();
  }
  void TapKey(engine::Key key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }
  void Click() {
    MouseButton(engine::MouseButton::Left, true);
    Frame();
    MouseButton(engine::MouseButton::Left, false);
    Frame();
  }

  EarlyConsumer* consumer = nullptr;
  engine::ui::Button* top = nullptr;
  engine::ui::Button* middle = nullptr;
  engine::ui::Button* bottom = nullptr;
  engine::ui::Button* left = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
  int moved = 0;
  engine::Subscription moves;
};

TEST_F(GamepadNavigatorTest, AHeldDirectionMovesOneStepAndDownWinsOverUp) {
  UISelection::Select(middle, false);
  PadButton(*pad, GamepadButton::DpadDown, true);
  // Five frames with the button held still give one move, because the step is taken on the press
  // and not repeated here.
  StepFrames(5);
  EXPECT_EQ(Selected(), &bottom->GetGameObject());
  EXPECT_EQ(moved, 1);
  PadButton(*pad, GamepadButton::DpadDown, false);
  // One frame with the button up, so that the next DpadDown is a fresh press.
  Frame();
  UISelection::Select(middle, false);
  PadButton(*pad, GamepadButton::DpadDown, true);
  // The middle button has a neighbour both above and below, so the result shows which direction is
  // preferred.
  PadButton(*pad, GamepadButton::DpadUp, true);
  Frame();
  EXPECT_EQ(Selected(), &bottom->GetGameObject());
}

TEST_F(GamepadNavigatorTest, AHorizontalOwnerKeepsTheDpadButNotTheStickOrArrows) {
  // The marker sits on the selected object itself; the D-pad step to the right is then left to
  // that object, while the right arrow and the stick still move.
  middle->GetGameObject().AddComponent<OwnsHorizontal>();
  UISelection::Select(middle, false);
  Tap(GamepadButton::DpadRight);
  EXPECT_EQ(Selected(), &middle->GetGameObject());
  TapKey(engine::Key::RightArrow);
  EXPECT_EQ(Selected(), &left->GetGameObject());
  UISelection::Select(middle, false);
  Stick(*pad, true, 1.0f, 0.0f);
  Frame();
  // Centring the stick must not cause a step of its own, so the selection is checked only after
  // this.
  Stick(*pad, true, 0.0f, 0.0f);
  Frame();
  EXPECT_EQ(Selected(), &left->GetGameObject());
}

TEST_F(GamepadNavigatorTest, AutomaticNavigationSkipsAnInactiveNeighbourAndStoresWhatItFound) {
  engine::ui::Navigation stale;
  stale.mode = engine::ui::Navigation::Mode::Automatic;
  stale.wrapAround = true;
  // A leftover result from an earlier search. The bottom button is switched off next, so the new
  // search has to overwrite this with null.
  stale.selectOnDown = bottom;
  middle->SetNavigation(stale);
  bottom->GetGameObject().SetActive(false);
  UISelection::Select(middle, false);
  Tap(GamepadButton::DpadDown);
  EXPECT_EQ(Selected(), &middle->GetGameObject());
  EXPECT_EQ(moved, 0);
  // Only down was tapped, yet up and right are filled in as well: the search stores all its
  // neighbours, not just the pressed direction. Settings such as wrapAround are carried over.
  const engine::ui::Navigation& found = middle->GetNavigation();
  EXPECT_EQ(found.selectOnDown.Get(), nullptr);
  EXPECT_EQ(found.selectOnUp.Get(), top);
  EXPECT_EQ(found.selectOnRight.Get(), left);
  EXPECT_TRUE(found.wrapAround);
}

TEST_F(GamepadNavigatorTest, ExplicitTargetsAreFollowedAndAMissingOneChangesNothing) {
  engine::ui::Navigation explicitNav;
  explicitNav.mode = engine::ui::Navigation::Mode::Explicit;
  // Points down at the button above, against the layout, so that following positions instead of
  // the target would end on the bottom button.
  explicitNav.selectOnDown = top;
  middle->SetNavigation(explicitNav);
  UISelection::Select(middle, false);
  // The top button lies above, but explicit mode does not fall back to a search by position.
  Tap(GamepadButton::DpadUp);  // no up target
  EXPECT_EQ(Selected(), &middle->GetGameObject());
  Tap(GamepadButton::DpadDown);
  EXPECT_EQ(Selected(), &top->GetGameObject());
}

TEST_F(GamepadNavigatorTest, SubmitIgnoresAConsumedConfirmAndLeavesAnUnconsumedOneUnconsumed) {
  UISelection::Select(middle, false);
  TakeLog();
  consumer->consumeConfirm = true;
  Tap(GamepadButton::East);
  EXPECT_EQ(TakeLog({"submit"}), Log{});
  consumer->consumeConfirm = false;
  // Pressed by hand instead of with Tap, whose second frame would end the press before the check
  // for consumption below.
  PadButton(*pad, GamepadButton::East, true);
  Frame();
  EXPECT_EQ(TakeLog({"submit"}), Log{"submit:Middle"});
  // Submit only reads the press. Consuming it still succeeds afterwards, so another reader in the
  // same frame can use it.
  EXPECT_TRUE(InputState::TryConsumePress(static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId()), true));
}

TEST_F(GamepadNavigatorTest, ABackPressConsumedEarlierInTheFrameSendsNoCancel) {
  UISelection::Select(middle, false);
  TakeLog();
  // The press is eaten in Update, ahead of the UI step, so the module finds nothing left to turn
  // into a cancel.
  consumer->consumeEscape = true;
  TapKey(engine::Key::Escape);
  EXPECT_EQ(TakeLog({"cancel"}), Log{});
  consumer->consumeEscape = false;
  TapKey(engine::Key::Escape);
  Tap(GamepadButton::South);  // the cancel button without a platform
  EXPECT_EQ(TakeLog({"cancel"}), (Log{"cancel:Middle", "cancel:Middle"}));
}

TEST_F(GamepadNavigatorTest, AFocusedTextFieldTakesEnterButTheArrowsStillMove) {
  EventRecorder* box = Box("Field", 700, 700, 300, 80);
  auto* field = box->GetGameObject().AddComponent<engine::ui::InputField>();
  // Selected from code first: typing focus comes only with the click that follows.
  UISelection::Select(field, false);
  EXPECT_FALSE(field->IsFocused());  // selection alone does not activate it
  MouseMove(750, 720);
  Click();
  EXPECT_TRUE(field->IsFocused());
  TakeLog();
  TapKey(engine::Key::Enter);
  EXPECT_EQ(TakeLog({"submit"}), Log{});
  TapKey(engine::Key::DownArrow);
  // The field is at y 700 and this button at y 450 in the same column, so the arrow steps down to
  // it although the field has focus.
  EXPECT_EQ(Selected(), &left->GetGameObject());
}

TEST_F(GamepadNavigatorTest, NoNavigationEventsMeansNoMovesAndNoSubmit) {
  UISelection::Select(middle, false);
  // The same two taps move and submit in the other tests, so the flag alone stops them here.
  events->SetSendNavigationEvents(false);
  TakeLog();
  Tap(GamepadButton::DpadDown);
  Tap(GamepadButton::East);
  EXPECT_EQ(Selected(), &middle->GetGameObject());
  EXPECT_EQ(TakeLog({"submit"}), Log{});
}

TEST_F(GamepadNavigatorTest, SelectWithClearFirstOnTheSelectedElementReselectsIt) {
  UISelection::Select(middle, false);
  TakeLog();
  UISelection::Select(middle, false);
  EXPECT_EQ(TakeLog({"select", "deselect"}), Log{});
  // With the second argument true the selection is cleared first, so an already selected object
  // gets a deselect and then a select. Without it the repeat sends no events at all.
  UISelection::Select(middle, true);
  EXPECT_EQ(TakeLog({"select", "deselect"}), (Log{"deselect:Middle", "select:Middle"}));
  EXPECT_TRUE(middle->HasSelection());
}

TEST_F(GamepadNavigatorTest, SelectNextFrameWaitsAFrameOnThePointer) {
  content::BuildGamepadPointer();
  UISelection::SelectNextFrame(top);
  // Nothing is selected by the call itself; the selection appears once the next frame has run.
  EXPECT_EQ(Selected(), nullptr);
  Frame();
  EXPECT_EQ(Selected(), &top->GetGameObject());
}

TEST_F(GamepadNavigatorTest, MouseClicksOncePerPressAndCountsADoubleClickUnderThreeTenths) {
  EventRecorder* box = middle->GetGameObject().GetComponent<EventRecorder>();
  MouseMove(150, 500);
  // Lets the pointer arrive over the button before the log is emptied, so that only the click's
  // own events remain.
  Frame();
  TakeLog();
  Click();
  EXPECT_EQ(TakeLog({"down", "up", "click"}), (Log{"down:Middle", "up:Middle", "click:Middle"}));
  EXPECT_EQ(Selected(), &middle->GetGameObject());  // a selectable selects itself on press
  Click();
  // The second click followed the first closely and counted 2. A gap of 0.5 seconds exceeds the
  // limit of 0.3, so the third starts again at 1.
  StepFrames(1, 0.5);
  Click();
  EXPECT_EQ(box->clickCounts, (std::vector<int>{1, 2, 1}));
}

TEST_F(GamepadNavigatorTest, AMouseDragPastTheThresholdBeginsDragsDropsAndEnds) {
  MouseMove(150, 500);
  Frame();
  MouseButton(engine::MouseButton::Left, true);
  Frame();
  MouseMove(155, 500);  // under the 10-pixel threshold
  Frame();
  EXPECT_EQ(TakeLog({"down", "begin-drag"}), Log{"down:Middle"});
  // 600 pixels on, well past the threshold and over another button. That one gets the drop, while
  // up and end-drag stay with the button that was pressed.
  MouseMove(750, 500);
  Frame();
  MouseButton(engine::MouseButton::Left, false);
  Frame();
  // The filter includes down and click, so their absence is checked too: a press that turned into
  // a drag does not also click.
  EXPECT_EQ(TakeLog({"down", "up", "click", "begin-drag", "drag", "drop", "end-drag"}),
            (Log{"begin-drag:Middle", "drag:Middle", "up:Middle", "drop:Left",
                 "end-drag:Middle"}));
}

TEST_F(GamepadNavigatorTest, LosingFocusMidDragReleasesItOnce) {
  // The run's first drag: nothing was released before it.
  MouseMove(150, 500);
  Frame();
  MouseButton(engine::MouseButton::Left, true);
  Frame();
  // 250 pixels from the press, which starts the drag, and in the gap between the boxes, so no drop
  // target is involved.
  MouseMove(400, 500);
  Frame();
  TakeLog();
  engine::Application::SetFocused(false);
  // Several frames without focus, to show that the release is sent once and not in each of them.
  StepFrames(3);
  EXPECT_EQ(TakeLog({"up", "end-drag", "drag"}), (Log{"up:Middle", "end-drag:Middle"}));
  engine::Application::SetFocused(true);
  // The real release arrives after the drag was already ended, and must cause neither a second
  // end-drag nor a click.
  MouseButton(engine::MouseButton::Left, false);
  StepFrames(2);
  EXPECT_EQ(TakeLog({"end-drag", "click"}), Log{});
}

}  // namespace
}  // namespace gamecore::testing

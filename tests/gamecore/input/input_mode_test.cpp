// Tests of the input mode, its detector and the gamepad click relay.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "gamecore/input/gamepad_click_relay.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

using engine::GamepadButton;

// These tests follow the switch between pointer mode and gamepad mode, from direct SetMode calls
// to the detector that decides from each frame's input. The fixture keeps a virtual pointer that
// starts disabled and that SetMode enables or disables, and it counts mode events. A mode change
// from input needs a detector, so the tests that rely on one add it first. Many then enter gamepad
// mode through a real pad press, after which the event count starts again from zero.
class InputModeTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    pointer = AddPointer();
    modeChanges = InputMode::ModeChanged().Subscribe(engine::Event<>::Listener::Lambda([this] { ++changes; }));
  }
  void TearDown() override {
    // The listener writes to this fixture's counter, so it is removed before the base class tears
    // down.
    modeChanges.Unsubscribe();
    InputTest::TearDown();
  }

  static VirtualPointerInput* AddPointer() {
    auto* added = engine::GameObject::Create("Gamepad pointer")->AddComponent<VirtualPointerInput>();
    // Starts disabled, so a test can see the mode change switch it on.
    added->SetEnabled(false);
    return added;
  }
  InputModeDetector* AddDetector() {
    return engine::GameObject::Create("Mode detector")->AddComponent<InputModeDetector>();
  }
  // Gamepad mode entered through the pad, with its events counted from zero afterwards.
  std::shared_ptr<engine::Gamepad> EnterGamepadMode() {
    // Needs a detector in the scene already; without one the pad press changes no mode and the
    // expectation below fails.
    auto pad = AssignedPad();
    PadButton(*pad, GamepadButton::South, true);
    Frame();
    PadButton(*pad, GamepadButton::South, false);
    Frame();
    // One more frame puts the button's release in the past, so that the test's own frames hold no
    // pad activity.
    Frame();
    EXPECT_TRUE(InputMode::IsGamepadMode());
    changes = 0;
    return pad;
  }

  VirtualPointerInput* pointer = nullptr;
  int changes = 0;
  engine::Subscription modeChanges;
};

TEST_F(InputModeTest, SetModeRaisesOnlyRealChanges) {
  InputMode::SetMode(true);
  // Setting the mode it already has raises no event, so the count stays at 1.
  InputMode::SetMode(true);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(InputMode::IsGamepadMode());
  EXPECT_TRUE(pointer->Enabled());
  InputMode::SetMode(false);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(pointer->Enabled());
  InputMode::SetMode(false);
  EXPECT_EQ(changes, 2);
}

TEST_F(InputModeTest, TheDetectorRegistersOnWake) {
  EXPECT_FALSE(InputMode::HasDetector());
  // The question is passed on to the detector, so it throws as long as none has registered.
  EXPECT_THROW(InputState::IsAnyInputActive(), engine::MissingReferenceError);
  auto* detector = AddDetector();
  EXPECT_TRUE(InputMode::HasDetector());
  EXPECT_EQ(InputMode::Detector().Get(), detector);
  EXPECT_TRUE(detector->IsActive());
}

TEST_F(InputModeTest, APadButtonSwitchesToGamepadAndMouseMovementBack) {
  AddDetector();
  EnterGamepadMode();
  MouseMove(5.0f, 0.0f);
  Frame();
  EXPECT_FALSE(InputMode::IsGamepadMode());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(InputMode::Detector()->MouseMoved());
  EXPECT_TRUE(InputMode::Detector()->WasMouseUsed());
  Frame();
  // The flag describes a single frame: without further movement the next one clears it.
  EXPECT_FALSE(InputMode::Detector()->MouseMoved());
}

TEST_F(InputModeTest, APadPressAndAMouseMoveInOneFrameEndInPointerMode) {
  AddDetector();
  auto pad = AssignedPad();
  Frame();  // the detector starts at the mouse's position
  PadButton(*pad, GamepadButton::East, true);
  MouseMove(1.0f, 1.0f);
  Frame();
  EXPECT_FALSE(InputMode::IsGamepadMode());
  // The pad switches to gamepad mode and the mouse switches back within the same frame. Both
  // changes raise the event, and the mouse has the last word.
  EXPECT_EQ(changes, 2);
}

TEST_F(InputModeTest, AClickWithoutMovementKeepsGamepadMode) {
  AddDetector();
  EnterGamepadMode();
  // A mouse button counts as input activity, but neither its press, its hold nor its release
  // leaves gamepad mode: only movement does so for this device.
  MouseButton(engine::MouseButton::Left, true);
  Frame();
  Frame();
  EXPECT_TRUE(InputState::IsAnyInputActive());
  EXPECT_TRUE(InputMode::IsGamepadMode());
  MouseButton(engine::MouseButton::Left, false);
  Frame();
  EXPECT_TRUE(InputMode::IsGamepadMode());
  EXPECT_EQ(changes, 0);
}

TEST_F(InputModeTest, AKeySwitchesToPointerInTheFrameItIsReleased) {
  AddDetector();
  EnterGamepadMode();
  Key(InputKey::W, true);
  Frame();
  EXPECT_TRUE(InputState::IsAnyInputActive());
  EXPECT_TRUE(InputMode::IsGamepadMode());
  Frame();  // held, and the keyboard was not updated
  EXPECT_TRUE(InputMode::IsGamepadMode());
  // The press frame had a keyboard update but a key down, and the held frame had no update. Only
  // the release frame has an update with nothing down, which is what the switch needs.
  Key(InputKey::W, false);
  Frame();
  EXPECT_FALSE(InputMode::IsGamepadMode());
  EXPECT_EQ(changes, 1);
}

TEST_F(InputModeTest, TypingIntoASelectedTextFieldKeepsGamepadMode) {
  AddDetector();
  auto* events = engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
  engine::GameObject* field = engine::GameObject::Create("Field");
  field->AddComponent<engine::ui::InputField>();
  // The same tap of H switches the mode at the end of this test, so this selection is what holds
  // the keyboard rule back.
  events->SetSelectedGameObject(field);
  EnterGamepadMode();
  Key(InputKey::H, true);
  Frame();
  Key(InputKey::H, false);
  Frame();
  EXPECT_TRUE(InputMode::IsGamepadMode());
  events->SetSelectedGameObject(nullptr);
  Key(InputKey::H, true);
  Key(InputKey::H, false);  // a tap within one update: nothing reads down, yet the keyboard was updated
  Frame();
  EXPECT_FALSE(InputMode::IsGamepadMode());
}

TEST_F(InputModeTest, WheelTurnsSwitchByTheirSize) {
  AddDetector();
  EnterGamepadMode();
  Scroll(0.0f, 0.5f);  // a clear turn: the mouse counts as used, so the wheel rule does not run
  Frame();
  EXPECT_TRUE(InputMode::Detector()->WasMouseUsed());
  EXPECT_TRUE(InputMode::IsGamepadMode());
  // A turn of 0.05 is too small to count as mouse use, so the wheel rule gets its chance, and the
  // negative direction works too.
  Scroll(0.0f, -0.05f);  // small, but above 1e-4
  Frame();
  EXPECT_FALSE(InputMode::Detector()->WasMouseUsed());
  EXPECT_FALSE(InputMode::IsGamepadMode());
}

TEST_F(InputModeTest, ATinyMouseMoveChangesNothing) {
  MouseMove(100.0f, 100.0f);
  Frame();
  auto* detector = AddDetector();
  Frame();  // the detector starts at the mouse's position
  EnterGamepadMode();
  // As a float this lies about 0.000008 from 100. It is not equal, yet it counts as no movement,
  // so the comparison has a tolerance.
  MouseMove(100.00001f, 100.0f);
  Frame();
  EXPECT_TRUE(InputMode::IsGamepadMode());
  EXPECT_FALSE(detector->MouseMoved());
}

TEST_F(InputModeTest, TheFirstTouchedPadIsPickedUpForPlayerZero) {
  AddDetector();
  auto idle = engine::InputSystem::AddGamepad();
  auto used = engine::InputSystem::AddGamepad();
  Frame();
  // Connecting pads assigns neither of them; the first one touched is taken.
  EXPECT_FALSE(InputState::HasPad(InputPlayer::First));
  PadButton(*used, GamepadButton::South, true);
  Stick(*used, true, 1.0f, 0.0f);
  Frame();
  EXPECT_EQ(InputState::GetPad(InputPlayer::First), used);
  // Assigned after this frame's poll: its buttons count from the next frame.
  EXPECT_FALSE(InputState::WasPressed(LogicalButton::South));
  EXPECT_FALSE(InputMode::IsGamepadMode());
  // The button is still held, and the first poll of the newly assigned pad reports it as a press,
  // which also switches the mode.
  Frame();
  EXPECT_TRUE(InputState::WasPressed(LogicalButton::South));
  EXPECT_TRUE(InputMode::IsGamepadMode());
  EXPECT_EQ(InputState::GetUnassignedPads().size(), 1u);
  EXPECT_EQ(InputState::GetUnassignedPads()[0], idle);
}

TEST_F(InputModeTest, DisablingTheDetectorWritesPointerModeSilently) {
  auto* detector = AddDetector();
  EnterGamepadMode();
  // The mode goes back without raising the event and without touching the pointer component, which
  // therefore stays enabled.
  detector->SetEnabled(false);
  EXPECT_FALSE(InputMode::IsGamepadMode());
  EXPECT_TRUE(pointer->Enabled());
  EXPECT_EQ(changes, 0);
  MouseMove(50.0f, 50.0f);
  Frame();  // inactive: UpdateMode does nothing
  EXPECT_FALSE(detector->MouseMoved());
}

TEST_F(InputModeTest, OnAHandheldGamepadModeStartsOnceThePointerExists) {
  FakeHandheld handheld;
  InputLinks::SetHandheldQuery(&handheld);
  // With the pointer gone, the start in gamepad mode has to wait. The detector tries again in
  // later frames, so a pointer added afterwards still brings it about, with one event.
  runtime().DestroyImmediate(&pointer->GetGameObject());
  AddDetector();
  Frame();
  Frame();
  EXPECT_FALSE(InputMode::IsGamepadMode());
  pointer = AddPointer();
  Frame();
  EXPECT_TRUE(InputMode::IsGamepadMode());
  EXPECT_EQ(changes, 1);
  InputLinks::SetHandheldQuery(nullptr);
}

TEST_F(InputModeTest, NotHandheldStartsInPointerMode) {
  FakeHandheld handheld;
  // Here the query answers no, so the pointer that already exists does not lead to gamepad mode.
  handheld.handheld = false;
  InputLinks::SetHandheldQuery(&handheld);
  AddDetector();
  Frame();
  EXPECT_FALSE(InputMode::IsGamepadMode());
}

TEST_F(InputModeTest, WithoutKeyboardOrMouseTheirRulesDoNotFire) {
  auto* detector = AddDetector();
  Frame();
  MouseMove(30.0f, 30.0f);
  Frame();
  ASSERT_TRUE(detector->MouseMoved());
  EnterGamepadMode();
  // Both devices go while the detector keeps running. Its mouse flags then read false, no input is
  // active, and the mode reached before stays.
  engine::InputSystem::RemoveDevice(*mouse);
  engine::InputSystem::RemoveDevice(*keyboard);
  Frame();
  EXPECT_FALSE(detector->MouseMoved());
  EXPECT_FALSE(detector->WasMouseUsed());
  EXPECT_FALSE(InputState::IsAnyInputActive());
  EXPECT_TRUE(InputMode::IsGamepadMode());
}

TEST_F(InputModeTest, TheClickRelayClicksOnlyInGamepadMode) {
  engine::GameObject* object = engine::GameObject::Create("Button");
  auto* button = object->AddComponent<engine::ui::Button>();
  auto* relay = object->AddComponent<GamepadClickRelay>();
  int clicks = 0;
  auto subscription = button->OnClick().Subscribe(engine::Event<>::Listener::Lambda([&] { ++clicks; }));
  // In pointer mode the relay swallows the call. The same call after the switch to gamepad mode
  // raises the button's click once.
  relay->RelayClick();
  EXPECT_EQ(clicks, 0);
  InputMode::SetMode(true);
  relay->RelayClick();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gamecore::testing

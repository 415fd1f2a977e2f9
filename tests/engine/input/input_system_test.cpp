// Tests of the input system: the host queue drained in the frame, per-frame edges, current
// devices, device-change notifications and the controls' press tests and dead zone.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/input_system.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using testing::RuntimeTest;

// Drives the input system the way a host would: events are queued, one frame is stepped, and the
// controls are read afterwards. Queued events do not touch a device until the frame's input step
// drains them in order, and that step also renews the per-frame edges and the wheel movement.
// Devices are added, disconnected, remembered and removed through static calls on the system,
// which reports these changes to subscribers. The tests of stick values, key labels, disabled
// flags and motor speeds act on the device directly and need no frame.
class InputSystemTest : public RuntimeTest {
 protected:
  void Feed(const InputEvent& event) { InputSystem::QueueEvent(event); }
  void Frame() { StepFrames(1); }
};

TEST_F(InputSystemTest, QueuedKeyEventsReachTheKeyboardInTheNextFrame) {
  auto keyboard = InputSystem::AddKeyboard();
  KeyControl& a = (*keyboard)[Key::A];
  Feed(InputEvent::KeyChange(Key::A, true));
  EXPECT_FALSE(a.IsPressed());  // not before the frame's input step

  struct Expect {
    bool pressed, pressedThisFrame, releasedThisFrame, updated;
  };
  // Frame 1 press, frame 2 nothing, frame 3 release, frame 4 nothing.
  const Expect frames[] = {{true, true, false, true}, {true, false, false, false}, {false, false, true, true},
                           {false, false, false, false}};
  for (int i = 0; i < 4; ++i) {
    // Queued before the third step, so the release edge belongs to frame 3. The pressed state
    // lasts from frame 1 through frame 2, while each edge lasts a single frame.
    if (i == 2) Feed(InputEvent::KeyChange(Key::A, false));
    Frame();
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(a.IsPressed(), frames[i].pressed);
    EXPECT_EQ(a.WasPressedThisFrame(), frames[i].pressedThisFrame);
    EXPECT_EQ(a.WasReleasedThisFrame(), frames[i].releasedThisFrame);
    EXPECT_EQ(keyboard->WasUpdatedThisFrame(), frames[i].updated);
  }
}

// Both events are drained in one step, and edges compare the state before and after it: up before,
// up after, so neither edge shows. The keyboard still counts as updated because events did arrive.
TEST_F(InputSystemTest, APressAndReleaseInOneUpdateLeaveNoEdge) {
  auto keyboard = InputSystem::AddKeyboard();
  Feed(InputEvent::KeyChange(Key::Space, true));
  Feed(InputEvent::KeyChange(Key::Space, false));
  Frame();
  EXPECT_FALSE((*keyboard)[Key::Space].IsPressed());
  EXPECT_FALSE((*keyboard)[Key::Space].WasPressedThisFrame());
  EXPECT_FALSE((*keyboard)[Key::Space].WasReleasedThisFrame());
  EXPECT_TRUE(keyboard->WasUpdatedThisFrame());
}

TEST_F(InputSystemTest, OneInputStepPerFrameHoweverOftenTheSystemIsUsed) {
  InputSystem::AddKeyboard();
  (void)Keyboard::Current();
  (void)Gamepad::All();
  // Taken after the device lookups, so the difference of 3 comes from the three frames alone.
  const auto before = InputSystem::UpdateCount();
  StepFrames(3);
  EXPECT_EQ(InputSystem::UpdateCount(), before + 3);
}

// Records the device id with each change and compares the whole sequence at the end, so a missing,
// extra or misplaced notification fails the test. Flushing the remembered devices adds no entry of
// its own.
TEST_F(InputSystemTest, DeviceChangesAreNotifiedWithTheirKinds) {
  std::vector<std::pair<int, InputDeviceChange>> seen;
  auto subscription = InputSystem::DeviceChange().Subscribe(
      InputSystem::DeviceChangeEvent::Listener::Lambda([&](const std::shared_ptr<InputDevice>& d, InputDeviceChange c) {
        seen.emplace_back(d->DeviceId(), c);
      }));

  auto pad = InputSystem::AddGamepad("Pad", 7);
  const int id = pad->DeviceId();
  EXPECT_TRUE(pad->Added());
  EXPECT_EQ(Gamepad::Current(), pad.get());

  // Disconnecting takes the pad out of the list and out of the current slot but keeps it
  // remembered, so that the same serial can bring it back.
  InputSystem::DisconnectDevice(*pad);
  EXPECT_FALSE(pad->Added());
  EXPECT_TRUE(Gamepad::All().empty());
  EXPECT_EQ(Gamepad::Current(), nullptr);
  ASSERT_EQ(InputSystem::DisconnectedDevices().size(), 1u);

  auto again = InputSystem::ConnectGamepad(7);
  EXPECT_EQ(again, pad);  // the remembered device comes back
  EXPECT_TRUE(pad->Added());

  InputSystem::DisableDevice(*pad);
  EXPECT_FALSE(pad->Enabled());
  InputSystem::EnableDevice(*pad);
  EXPECT_TRUE(pad->Enabled());

  InputSystem::DisconnectDevice(*pad);
  InputSystem::FlushDisconnectedDevices();
  auto fresh = InputSystem::ConnectGamepad(7);
  // The test still holds the old pad, so the new one cannot happen to reuse its address and the
  // comparison is meaningful.
  EXPECT_NE(fresh, pad);  // forgotten: the same pad arrives as a new device
  // Unlike a disconnect, a removal leaves nothing behind to reconnect to.
  InputSystem::RemoveDevice(*fresh);
  EXPECT_TRUE(InputSystem::DisconnectedDevices().empty());

  const std::vector<std::pair<int, InputDeviceChange>> expected = {
      {id, InputDeviceChange::Added},        {id, InputDeviceChange::Disconnected},
      {id, InputDeviceChange::Reconnected},  {id, InputDeviceChange::Disabled},
      {id, InputDeviceChange::Enabled},      {id, InputDeviceChange::Disconnected},
      {fresh->DeviceId(), InputDeviceChange::Added}, {fresh->DeviceId(), InputDeviceChange::Removed},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(InputSystemTest, HostPadEventsConnectAndDriveThePadBySerial) {
  Feed(InputEvent::PadConnect(3));
  // Queued right behind the connect event. Events are handled in order, so the pad exists by the
  // time its button arrives and the press shows in the same frame.
  Feed(InputEvent::PadButtonChange(3, GamepadButton::South, true));
  Feed(InputEvent::PadButtonChange(9, GamepadButton::South, true));  // no such pad: dropped
  Frame();
  Gamepad* pad = InputSystem::FindGamepad(3);
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->ButtonSouth().WasPressedThisFrame());
  EXPECT_EQ(Gamepad::All().size(), 1u);

  Feed(InputEvent::PadDisconnect(3));
  Frame();
  EXPECT_EQ(InputSystem::FindGamepad(3), nullptr);
  Feed(InputEvent::PadConnect(3));
  Frame();
  // The same address as before the disconnect: connecting a known serial through the queue revives
  // the remembered pad too.
  EXPECT_EQ(InputSystem::FindGamepad(3), pad);
}

TEST_F(InputSystemTest, TheCurrentDeviceIsTheOneUsedLastAndNoneAfterItGoes) {
  auto first = InputSystem::AddGamepad();
  auto second = InputSystem::AddGamepad();
  // Adding a device makes it current, so the one added last wins until another is used.
  EXPECT_EQ(Gamepad::Current(), second.get());
  Feed(InputEvent::PadButtonChange(first->Serial(), GamepadButton::North, true));
  Frame();
  EXPECT_EQ(Gamepad::Current(), first.get());
  InputSystem::RemoveDevice(*first);
  // There is no fallback to the second pad, although it is still connected. Callers must be ready
  // for null while the list is not empty.
  EXPECT_EQ(Gamepad::Current(), nullptr);
  ASSERT_EQ(Gamepad::All().size(), 1u);
  EXPECT_EQ(Gamepad::All()[0], second);

  auto keyboard = InputSystem::AddKeyboard();
  auto mouse = InputSystem::AddMouse();
  EXPECT_EQ(Keyboard::Current(), keyboard.get());
  EXPECT_EQ(Mouse::Current(), mouse.get());
  InputSystem::RemoveDevice(*keyboard);
  EXPECT_EQ(Keyboard::Current(), nullptr);
}

TEST_F(InputSystemTest, StickDirectionsReadTheDeadZonedHalfAxes) {
  auto pad = InputSystem::AddGamepad();
  StickControl& stick = pad->LeftStick();
  struct Case {
    float x, y;
    float right, left, up, down;
    bool rightPressed, actuated;
  };
  // The nonzero readings fit (v - 0.125) / 0.8, held to at most 1: 0.6 gives 0.475 / 0.8 =
  // 0.59375, and 1.0 would give 1.09375 and reads 1. Each direction reports its own half of an
  // axis as a positive number, so x = -0.4 reads 0.34375 on the left and 0 on the right. The press
  // test uses the reading after the dead zone, whereas actuation looks at the raw stick, which is
  // why 0.1 reads 0 yet counts as actuated.
  const Case cases[] = {
      {0.0f, 0.0f, 0, 0, 0, 0, false, false},
      {0.1f, 0.0f, 0, 0, 0, 0, false, true},  // inside the dead zone, yet away from rest
      {0.6f, 0.0f, 0.59375f, 0, 0, 0, true, true},
      {0.5f, 0.0f, 0.46875f, 0, 0, 0, false, true},  // below the press point
      {1.0f, 0.0f, 1, 0, 0, 0, true, true},
      {0.0f, -1.0f, 0, 0, 0, 1, false, true},
      {-0.4f, 0.0f, 0, 0.34375f, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // Written straight to the control, past the event queue, so it can be read back without a
    // frame.
    stick.SetValue({c.x, c.y});
    EXPECT_FLOAT_EQ(stick.Right().ReadValue(), c.right);
    EXPECT_FLOAT_EQ(stick.Left().ReadValue(), c.left);
    EXPECT_FLOAT_EQ(stick.Up().ReadValue(), c.up);
    EXPECT_FLOAT_EQ(stick.Down().ReadValue(), c.down);
    EXPECT_EQ(stick.Right().IsPressed(), c.rightPressed);
    EXPECT_EQ(stick.IsActuated(), c.actuated);
  }
}

TEST_F(InputSystemTest, TriggersAreAnalogButtonsWithAPressPoint) {
  auto pad = InputSystem::AddGamepad();
  // The false argument selects the right trigger. A value of 0.4 is away from rest but below the
  // press point; 0.6 is past it, and crossing it gives the press edge.
  Feed(InputEvent::PadTriggerValue(pad->Serial(), false, 0.4f));
  Frame();
  EXPECT_FALSE(pad->RightTrigger().IsPressed());
  EXPECT_TRUE(pad->RightTrigger().IsActuated());
  EXPECT_FALSE(pad->RightTrigger().IsActuated(0.5f));
  Feed(InputEvent::PadTriggerValue(pad->Serial(), false, 0.6f));
  Frame();
  EXPECT_TRUE(pad->RightTrigger().IsPressed());
  EXPECT_TRUE(pad->RightTrigger().WasPressedThisFrame());
}

// Scroll events within one update add up, here -1 and -1 to -2, and the Down half shows that as a
// positive 2. The next update starts again from 0, while the pointer position keeps its last
// value.
TEST_F(InputSystemTest, TheWheelReportsMovementPerUpdate) {
  auto mouse = InputSystem::AddMouse();
  Feed(InputEvent::MouseScrollBy(0.0f, -1.0f));
  Feed(InputEvent::MouseScrollBy(0.5f, -1.0f));
  Feed(InputEvent::MouseMoveTo(10.0f, 20.0f));
  Frame();
  EXPECT_FLOAT_EQ(mouse->Scroll().ReadValue().y, -2.0f);
  EXPECT_FLOAT_EQ(mouse->Scroll().Down().ReadValue(), 2.0f);
  EXPECT_FLOAT_EQ(mouse->Scroll().Right().ReadValue(), 0.5f);
  EXPECT_FLOAT_EQ(mouse->Position().ReadValue().x, 10.0f);
  Frame();
  EXPECT_FLOAT_EQ(mouse->Scroll().ReadValue().y, 0.0f);
  EXPECT_FLOAT_EQ(mouse->Scroll().Down().ReadValue(), 0.0f);
  EXPECT_FLOAT_EQ(mouse->Position().ReadValue().y, 20.0f);  // the pointer stays where it is
}

TEST_F(InputSystemTest, KeyLabelsFollowTheKeyboardLayout) {
  auto keyboard = InputSystem::AddKeyboard();
  EXPECT_EQ((*keyboard)[Key::Z].DisplayName(), "Z");
  EXPECT_EQ((*keyboard)[Key::LeftCtrl].DisplayName(), "Left Control");
  // Only the listed keys get new labels, and A below keeps its default. The Key values stay the
  // same: what was Key::Z is still Key::Z, now labelled "Y".
  keyboard->SetKeyboardLayout("German", {{Key::Z, "Y"}, {Key::Y, "Z"}, {Key::Semicolon, "Ö"}});
  EXPECT_EQ(keyboard->KeyboardLayout(), "German");
  EXPECT_EQ((*keyboard)[Key::Z].DisplayName(), "Y");
  EXPECT_EQ((*keyboard)[Key::Semicolon].DisplayName(), "Ö");
  EXPECT_EQ((*keyboard)[Key::A].DisplayName(), "A");
  // None has no control on the keyboard, so a lookup gives null and the key list begins at Space.
  EXPECT_EQ(keyboard->FindKey(Key::None), nullptr);
  EXPECT_EQ(keyboard->AllKeys().size(), static_cast<std::size_t>(kKeyCount));
  EXPECT_EQ(keyboard->AllKeys().front()->KeyCode(), Key::Space);
  EXPECT_EQ(keyboard->AllKeys().back()->KeyCode(), Key::OEM5);
}

// Either flag alone is enough to disable the pad, so each is set with the other cleared. It is
// enabled again once both are clear.
TEST_F(InputSystemTest, DisabledFlagsAllCountAgainstEnabled) {
  auto pad = InputSystem::AddGamepad();
  pad->SetDisabledWhileInBackground(true);
  EXPECT_FALSE(pad->Enabled());
  pad->SetDisabledWhileInBackground(false);
  pad->SetDisabledInRuntime(true);
  EXPECT_FALSE(pad->Enabled());
  pad->SetDisabledInRuntime(false);
  EXPECT_TRUE(pad->Enabled());
}

TEST_F(InputSystemTest, MotorSpeedsAreRecorded) {
  auto pad = InputSystem::AddGamepad();
  pad->SetMotorSpeeds(0.25f, 0.75f);
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.25f);
  EXPECT_FLOAT_EQ(pad->HighFrequencyMotorSpeed(), 0.75f);
  // One call sets both motors and counts as one request.
  EXPECT_EQ(pad->MotorSpeedRequests(), 1);
}

}  // namespace
}  // namespace engine

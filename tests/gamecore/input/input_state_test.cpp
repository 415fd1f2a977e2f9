// Tests of InputState: the state step over frames, consumption, stick axes, the device-gone
// rule, initialisation and allocation-free queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gamecore/input/allocation_counter.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

using engine::GamepadButton;
using B = LogicalButton;

// These tests script a device by queueing events through the InputTest helpers, run the input step
// with Frame(), and then ask the static InputState queries what the frame produced. A queued event
// shows in the pressed, held and released answers after the next Frame(), so the order is queue,
// frame, query. InputState is shared static state; the fixture's TearDown shuts it down so that
// its listener does not reach the next test. Most tests leave initialisation to the first update.
class InputStateTest : public InputTest {};

// The three answers for one control in one frame. Pads, keys and mouse buttons share this shape so
// that one loop can check them all against the same row.
struct Reading {
  bool pressed, held, released;
};

TEST_F(InputStateTest, AHoldOverThreeFramesReadsPressedThenHeldThenReleased) {
  auto pad = AssignedPad();
  // Each row: what the host does before the frame, and what every kind reads after it.
  struct Row {
    bool down;  // the button, key and mouse button go down (true) or up (false) or stay
    bool change;
    Reading expect;
  };
  const Row rows[] = {
      {true, true, {true, false, false}},    // frame 1
      {true, false, {false, true, false}},   // frame 2
      {true, false, {false, true, false}},   // frame 3
      {false, true, {false, false, true}},   // the frame it reads up
      {false, false, {false, false, false}},
  };
  int frame = 0;
  for (const Row& row : rows) {
    ++frame;
    // Rows without a change queue nothing, so the step from pressed to held must come from the
    // device still being down and not from a repeated event. The value of down is unused in such
    // rows.
    if (row.change) {
      PadButton(*pad, GamepadButton::South, row.down);
      Key(InputKey::Space, row.down);
      MouseButton(engine::MouseButton::Right, row.down);
    }
    Frame();
    // The same expectations run for five rows, so the trace is what tells a failing frame from the
    // others.
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Reading pads{InputState::WasPressed(B::South), InputState::IsHeld(B::South), InputState::WasReleased(B::South)};
    const Reading keys{InputState::WasKeyPressed(InputKey::Space), InputState::IsKeyHeld(InputKey::Space),
                       InputState::WasKeyReleased(InputKey::Space)};
    const Reading mice{InputState::WasMousePressed(MouseButtonId::Right), InputState::IsMouseHeld(MouseButtonId::Right),
                       InputState::WasMouseReleased(MouseButtonId::Right)};
    for (const Reading& r : {pads, keys, mice}) {
      EXPECT_EQ(r.pressed, row.expect.pressed);
      EXPECT_EQ(r.held, row.expect.held);
      EXPECT_EQ(r.released, row.expect.released);
    }
  }
}

// Presses one control at a time and checks the logical button it feeds, first for the buttons,
// then for the eight stick directions.
TEST_F(InputStateTest, EveryPadControlFeedsItsLogicalButton) {
  auto pad = AssignedPad();
  const std::pair<GamepadButton, B> buttons[] = {
      {GamepadButton::South, B::South},       {GamepadButton::East, B::East},
      {GamepadButton::West, B::West},         {GamepadButton::North, B::North},
      {GamepadButton::LeftShoulder, B::LeftShoulder}, {GamepadButton::RightShoulder, B::RightShoulder},
      {GamepadButton::LeftTrigger, B::LeftTrigger},   {GamepadButton::RightTrigger, B::RightTrigger},
      {GamepadButton::LeftStickPress, B::LeftStickPress}, {GamepadButton::RightStickPress, B::RightStickPress},
      {GamepadButton::DpadUp, B::DpadUp},     {GamepadButton::DpadDown, B::DpadDown},
      {GamepadButton::DpadLeft, B::DpadLeft}, {GamepadButton::DpadRight, B::DpadRight},
      {GamepadButton::Select, B::Select},     {GamepadButton::Start, B::Start},
  };
  for (const auto& [control, logical] : buttons) {
    PadButton(*pad, control, true);
    Frame();
    EXPECT_TRUE(InputState::WasPressed(logical)) << static_cast<int>(logical);
    // The release and its frame leave the control up again. Without them the buttons would pile up
    // as held, and the last check, that no pad button is down, would fail.
    PadButton(*pad, control, false);
    Frame();
  }
  struct StickCase {
    bool left;
    float x, y;
    B button;
  };
  const StickCase sticks[] = {
      {true, 0, 1, B::LeftStickUp},     {true, 0, -1, B::LeftStickDown},  {true, -1, 0, B::LeftStickLeft},
      {true, 1, 0, B::LeftStickRight},  {false, 0, 1, B::RightStickUp},   {false, 0, -1, B::RightStickDown},
      {false, -1, 0, B::RightStickLeft}, {false, 1, 0, B::RightStickRight},
  };
  // Positive y is up and positive x is right. Each case deflects one axis fully, so a swapped axis
  // or sign shows as the wrong direction button.
  for (const StickCase& c : sticks) {
    Stick(*pad, c.left, c.x, c.y);
    Frame();
    EXPECT_TRUE(InputState::WasPressed(c.button)) << static_cast<int>(c.button);
    // Centring the stick before the next case keeps one direction from still being down when the
    // next is tried.
    Stick(*pad, c.left, 0, 0);
    Frame();
  }
  // A deflection inside the press point is not a press.
  Stick(*pad, true, 0.3f, 0);
  Frame();
  // A raw 0.3 is 0.21875 after the dead zone. That is enough to keep the axis-step button held in
  // the later test, but not enough to press a stick direction here.
  EXPECT_FALSE(InputState::IsAnyPadButtonDown(InputPlayer::First));
}

// Consumption puts a mark on a control for the current frame. The marks are separate for presses
// and releases, and the plain Was queries ignore them.
TEST_F(InputStateTest, ConsumptionBlocksOnlyTheTryConsumeFamily) {
  auto pad = AssignedPad();
  PadButton(*pad, GamepadButton::South, true);
  Key(InputKey::A, true);
  MouseButton(engine::MouseButton::Left, true);
  Frame();

  // Try-consume with consume: once true, then false; the plain test still reads pressed.
  EXPECT_TRUE(InputState::TryConsumePress(B::South, true));
  // Nothing changed on the pad between the two calls; the mark set by the first call alone turns
  // the answer to false.
  EXPECT_FALSE(InputState::TryConsumePress(B::South, true));
  EXPECT_TRUE(InputState::WasPressed(B::South));
  // The return value says whether this call set a new mark, not whether the button was pressed.
  EXPECT_FALSE(InputState::ConsumePress(B::South));  // already marked

  // Without consume: true every time, nothing marked.
  EXPECT_TRUE(InputState::TryConsumeKeyPress(InputKey::A, false));
  EXPECT_TRUE(InputState::TryConsumeKeyPress(InputKey::A, false));
  // The mark is tested before it is set, so the consuming call itself still succeeds and the one
  // after it is the first to fail.
  EXPECT_TRUE(InputState::TryConsumeKeyPress(InputKey::A, true));
  EXPECT_FALSE(InputState::TryConsumeKeyPress(InputKey::A, true));

  // A mark on a key that is not pressed blocks it for the rest of the frame.
  EXPECT_TRUE(InputState::ConsumeKeyPress(InputKey::B));
  // B is up in this frame, yet the first call returned true, so marking does not depend on a
  // press.
  EXPECT_FALSE(InputState::ConsumeKeyPress(InputKey::B));
  EXPECT_TRUE(InputState::TryConsumeMousePress(MouseButtonId::Left, true));
  // Passing false means that no mark is set; it does not get past a mark that is already there.
  EXPECT_FALSE(InputState::TryConsumeMousePress(MouseButtonId::Left, false));
  EXPECT_FALSE(InputState::TryConsumeMousePress(MouseButtonId::Right, false));  // not pressed

  // B was marked in the frame before. Pressing it now shows that the update clears the marks: a
  // leftover one would make the try below fail.
  Key(InputKey::B, true);
  Frame();
  EXPECT_FALSE(InputState::WasPressed(B::South));  // held now
  // South's mark is gone too, but the button has moved from pressed to held, so there is no press
  // left to take.
  EXPECT_FALSE(InputState::TryConsumePress(B::South, false));
  EXPECT_TRUE(InputState::TryConsumeKeyPress(InputKey::B, true));  // last frame's mark is gone

  // Releases: same rules on their own sets.
  PadButton(*pad, GamepadButton::South, false);
  Key(InputKey::A, false);
  MouseButton(engine::MouseButton::Left, false);
  Frame();
  // With false this is a mere look, so the consuming call after it can still succeed.
  EXPECT_TRUE(InputState::TryConsumeRelease(B::South, false));
  EXPECT_TRUE(InputState::TryConsumeRelease(B::South, true));
  EXPECT_FALSE(InputState::TryConsumeRelease(B::South, true));
  EXPECT_TRUE(InputState::WasReleased(B::South));
  EXPECT_TRUE(InputState::ConsumeKeyRelease(InputKey::A));
  // A did go up in this frame; the explicit mark from the line before is what makes the try fail.
  EXPECT_FALSE(InputState::TryConsumeKeyRelease(InputKey::A, true));
  EXPECT_TRUE(InputState::TryConsumeMouseRelease(MouseButtonId::Left, true));
  // The successful try already marked the left button's release, so there is no new mark to set.
  EXPECT_FALSE(InputState::ConsumeMouseRelease(MouseButtonId::Left));
  InputState::ConsumeRelease(B::East);
  EXPECT_FALSE(InputState::TryConsumeRelease(B::East, false));
}

// South is really down, so the false answers come from the player and not from an idle pad.
TEST_F(InputStateTest, AnUnregisteredPlayerAnswersFalse) {
  auto pad = AssignedPad();
  PadButton(*pad, GamepadButton::South, true);
  Frame();
  const InputPlayer other = InputPlayer::None;
  EXPECT_FALSE(InputState::WasPlayerPressed(other, B::South));
  EXPECT_FALSE(InputState::IsPlayerHeld(other, B::South));
  EXPECT_FALSE(InputState::WasPlayerReleased(other, B::South));
  EXPECT_FALSE(InputState::TryConsumePlayerPress(other, B::South, true));
  EXPECT_FALSE(InputState::ConsumePlayerPress(other, B::South));
  EXPECT_FALSE(InputState::TryConsumePlayerRelease(other, B::South, true));
  // The result is not checked; the call just has to return normally for a player that is not
  // registered.
  InputState::ConsumePlayerRelease(other, B::South);
  EXPECT_FALSE(InputState::IsAnyPadButtonDown(other));
  // The counter-check: the same press is there for the player who has the pad.
  EXPECT_TRUE(InputState::WasPlayerPressed(InputPlayer::First, B::South));
}

// An axis is its positive direction minus its negative one. Left stick at x 1 gives right 1 minus
// left 0, so 1; right stick at y -1 gives up 0 minus down 1, so -1.
TEST_F(InputStateTest, StickAxesAreSignedDifferencesOfTheDirections) {
  EXPECT_FLOAT_EQ(InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftHorizontal), 0.0f);  // no pad
  auto pad = AssignedPad();
  Stick(*pad, true, 1.0f, 0.0f);
  Stick(*pad, false, 0.0f, -1.0f);
  Frame();
  EXPECT_FLOAT_EQ(InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftHorizontal), 1.0f);
  EXPECT_FLOAT_EQ(InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftVertical), 0.0f);
  EXPECT_FLOAT_EQ(InputState::GetStickAxis(InputPlayer::First, StickAxis::RightVertical), -1.0f);
  // The cast passes a raw number in place of a named axis. The answer is 0 although both sticks
  // are deflected.
  EXPECT_FLOAT_EQ(InputState::GetStickAxis(InputPlayer::First, static_cast<StickAxis>(4)), 0.0f);
  engine::InputSystem::DisableDevice(*pad);
  // No Frame() runs after the disabling, so the axis query has to notice the unusable pad by
  // itself and not wait for the next update.
  EXPECT_FLOAT_EQ(InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftHorizontal), 0.0f);
}

TEST_F(InputStateTest, ADisabledPadEmptiesItsSetsWithoutARelease) {
  auto pad = AssignedPad();
  PadButton(*pad, GamepadButton::North, true);
  Frame();
  // The second frame turns the press into a hold, so the pad is disabled in the middle of a hold.
  Frame();
  ASSERT_TRUE(InputState::IsHeld(B::North));
  engine::InputSystem::DisableDevice(*pad);
  Frame();
  EXPECT_FALSE(InputState::IsHeld(B::North));
  // A hold that ends because the pad was disabled gives no release. Code that waits for
  // WasReleased to end an action does not get it in this case.
  EXPECT_FALSE(InputState::WasReleased(B::North));
}

// With no device of a kind left, nothing of that kind may read down: a press made in the
// frame the device went away must not read pressed every frame after.
TEST_F(InputStateTest, ADeviceThatGoesAwayLeavesNothingDown) {
  auto pad = AssignedPad();
  PadButton(*pad, GamepadButton::South, true);
  PadButton(*pad, GamepadButton::East, true);
  Key(InputKey::Enter, true);
  MouseButton(engine::MouseButton::Left, true);
  Frame();
  PadButton(*pad, GamepadButton::South, true);
  // Escape goes down one frame later than Enter, so the keyboard leaves one key in the pressed
  // state and another in the held state.
  Key(InputKey::Escape, true);
  Frame();  // East, Enter, Left held; Escape pressed
  // Makes sure there is a press to clear; otherwise the loop below would pass without testing
  // anything.
  ASSERT_TRUE(InputState::WasKeyPressed(InputKey::Escape));

  engine::InputSystem::RemoveDevice(*pad);
  engine::InputSystem::RemoveDevice(*keyboard);
  engine::InputSystem::RemoveDevice(*mouse);
  // Several frames are needed because a stale press would repeat in each of them, while a false
  // release would show in the first.
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_FALSE(InputState::WasKeyPressed(InputKey::Escape));
    EXPECT_FALSE(InputState::IsKeyHeld(InputKey::Enter));
    EXPECT_FALSE(InputState::WasKeyReleased(InputKey::Enter));
    EXPECT_FALSE(InputState::IsHeld(B::East));
    EXPECT_FALSE(InputState::WasReleased(B::East));
    EXPECT_FALSE(InputState::IsMouseHeld(MouseButtonId::Left));
    EXPECT_FALSE(InputState::IsAnyButtonActive());
  }
}

TEST_F(InputStateTest, AnyKeyTestsAndActivity) {
  // An empty list has no key that could match, so the answer is false and not an error.
  EXPECT_FALSE(InputState::WasAnyKeyPressed(std::span<const InputKey>{}));
  EXPECT_FALSE(InputState::IsAnyButtonActive());
  Key(InputKey::W, true);
  Frame();
  // One match is enough: UpArrow is up and W supplies the press.
  EXPECT_TRUE(InputState::WasAnyKeyPressed({InputKey::UpArrow, InputKey::W}));
  // Pressed and held exclude each other, so in its first frame down W is not yet held.
  EXPECT_FALSE(InputState::IsAnyKeyHeld({InputKey::UpArrow, InputKey::W}));
  EXPECT_TRUE(InputState::IsAnyButtonActive());
  Frame();
  EXPECT_TRUE(InputState::IsAnyKeyHeld({InputKey::W}));
  Key(InputKey::W, false);
  Frame();
  EXPECT_TRUE(InputState::WasAnyKeyReleased({InputKey::S, InputKey::W}));
  EXPECT_FALSE(InputState::IsAnyButtonActive());  // a release is not activity
}

TEST_F(InputStateTest, InitializeAndShutdownRegisterPlayerZeroAndFollowDevices) {
  EXPECT_FALSE(InputState::IsInitialized());
  InputState::Initialize();
  // The repeated call must change nothing. A second registration would show as two listeners
  // below, and adding player 0 twice throws, as the AddPlayer check shows.
  InputState::Initialize();
  EXPECT_TRUE(InputState::IsInitialized());
  EXPECT_EQ(engine::InputSystem::DeviceChange().ListenerCount(), 1u);
  EXPECT_THROW(InputState::AddPlayer(InputPlayer::First), std::logic_error);

  auto pad = AssignedPad();
  PadButton(*pad, GamepadButton::West, true);
  Frame();
  ASSERT_TRUE(InputState::WasPressed(B::West));
  InputState::Shutdown();
  EXPECT_EQ(engine::InputSystem::DeviceChange().ListenerCount(), 0u);
  EXPECT_FALSE(InputState::WasPressed(B::West));  // player 0 is not registered now
  EXPECT_TRUE(InputState::HasPad(InputPlayer::First));  // the assignment stays
  Frame();  // the next update initialises again, with empty sets
  EXPECT_TRUE(InputState::IsInitialized());
  EXPECT_TRUE(InputState::WasPressed(B::West));  // still down: a press again from empty sets
}

// The axis step turns one half of a stick axis into a button with its own pressed and held states.
// Once down, the button stays down until the value falls back within 0.2.
TEST_F(InputStateTest, TheAxisStepDerivesAButtonFromAStick) {
  auto pad = AssignedPad();
  // A button the poll never writes, so only the axis step drives it.
  const B button = B::Button26;
  // The flag picks the half of the axis that drives the button: true for right, false for left.
  auto step = [&](bool positive) {
    InputState::UpdateAxisButton(InputPlayer::First, button, StickAxis::LeftHorizontal, positive);
  };
  // The values noted in this test fit (raw - 0.125) / 0.8: for 0.6 that is 0.475 / 0.8 = 0.59375.
  Stick(*pad, true, 0.6f, 0.0f);  // 0.59375 after the dead zone
  Frame();
  step(true);
  EXPECT_TRUE(InputState::WasPressed(button));
  // No frame runs between the two steps, yet pressed becomes held. The state advances once per
  // call, so a second call in the same frame would use up the press.
  step(true);
  EXPECT_FALSE(InputState::WasPressed(button));
  EXPECT_TRUE(InputState::IsHeld(button));
  Stick(*pad, true, 0.3f, 0.0f);  // 0.21875: still beyond 0.2
  Frame();
  step(true);
  EXPECT_TRUE(InputState::IsHeld(button));
  Stick(*pad, true, 0.25f, 0.0f);  // 0.15625: back within
  Frame();
  step(true);
  EXPECT_FALSE(InputState::IsHeld(button));
  EXPECT_FALSE(InputState::WasReleased(button));  // the axis step reports no release
  Stick(*pad, true, -0.6f, 0.0f);
  Frame();
  // The stick now points left, which the positive half does not count as a deflection.
  step(true);
  EXPECT_FALSE(InputState::WasPressed(button));
  step(false);
  EXPECT_TRUE(InputState::WasPressed(button));
  InputState::UpdateAxisButton(InputPlayer::None, button, StickAxis::LeftHorizontal, false);  // unregistered: no effect
}

TEST_F(InputStateTest, QueriesAllocateNothing) {
  auto pad = AssignedPad();
  PadButton(*pad, GamepadButton::South, true);
  Key(InputKey::A, true);
  MouseButton(engine::MouseButton::Left, true);
  Stick(*pad, true, 1.0f, 0.0f);
  Frame();
  // Built ahead of the counter, and so outside the measured part, like the pad, the queued events
  // and the frame.
  const InputKey keys[] = {InputKey::Z, InputKey::A};
  AllocationCounter counter;
  // Collects the results so that the calls are not dropped as unused. Its final value means
  // nothing.
  bool sink = false;
  float axis = 0.0f;
  for (int i = 0; i < 100; ++i) {
    sink ^= InputState::WasPressed(B::South) ^ InputState::IsHeld(B::South) ^ InputState::WasReleased(B::East);
    sink ^= InputState::WasPlayerPressed(InputPlayer::None, B::South);
    // Pass 0 consumes and sets the marks; later passes find them set and take the refusing path.
    // Both paths are therefore measured.
    sink ^= InputState::TryConsumePress(B::South, i % 2 == 0) ^ InputState::ConsumePress(B::North);
    sink ^= InputState::WasKeyPressed(InputKey::A) ^ InputState::IsKeyHeld(InputKey::A);
    sink ^= InputState::WasAnyKeyPressed(keys) ^ InputState::IsAnyKeyHeld({InputKey::Q, InputKey::E});
    sink ^= InputState::TryConsumeKeyPress(InputKey::A, true) ^ InputState::ConsumeKeyRelease(InputKey::B);
    sink ^= InputState::WasMousePressed(MouseButtonId::Left) ^ InputState::TryConsumeMousePress(MouseButtonId::Left, true);
    sink ^= InputState::IsAnyButtonActive() ^ InputState::IsAnyPadButtonDown(InputPlayer::First);
    sink ^= InputState::HasPad(InputPlayer::First) ^ InputState::IsPadUsable(pad.get());
    axis += InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftHorizontal);
  }
  EXPECT_EQ(counter.Count(), 0u);
  // Each pass adds the full deflection of 1. A positive sum shows that the axis query really read
  // the pad and did not leave early with 0.
  EXPECT_GT(axis, 0.0f);
  (void)sink;
}

}  // namespace
}  // namespace gamecore::testing

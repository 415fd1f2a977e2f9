// LegacyInput: keys held and gone down, the named axes and button, the pointer's movement and
// whether it is inside the window.
#include "engine/input/legacy_input.h"

#include <gtest/gtest.h>

#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

// Queues keyboard and mouse events, steps frames, then polls LegacyInput for the resulting axes,
// key and button states. The tests step after queueing and before reading, because the answers
// describe the latest update. Held keys and the last pointer position carry over from step to step
// within a test, so the order of the events matters. The fixture adds both devices after the base
// SetUp and before a test queues anything.
class LegacyInputTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    InputSystem::AddKeyboard();
    InputSystem::AddMouse();
  }
  static void Key(engine::Key key, bool down) { InputSystem::QueueEvent(InputEvent::KeyChange(key, down)); }
};

TEST_F(LegacyInputTest, KeyAxesReadMinusOneZeroOrOne) {
  EXPECT_EQ(LegacyInput::GetAxis(LegacyInput::kHorizontalAxis), 0.0f);
  Key(Key::D, true);
  StepFrames(1);
  EXPECT_EQ(LegacyInput::GetAxis(LegacyInput::kHorizontalAxis), 1.0f);
  EXPECT_TRUE(LegacyInput::GetKey(Key::D));
  EXPECT_TRUE(LegacyInput::GetKeyDown(Key::D));
  // D is still held, so right and left cancel: 1 - 1 = 0. This step also ends the down report for
  // D, which lasts one update however long the key stays held.
  Key(Key::LeftArrow, true);
  StepFrames(1);
  EXPECT_FALSE(LegacyInput::GetKeyDown(Key::D));
  EXPECT_EQ(LegacyInput::GetAxis(LegacyInput::kHorizontalAxis), 0.0f);  // both ways held
  Key(Key::D, false);
  Key(Key::UpArrow, true);
  StepFrames(1);
  EXPECT_EQ(LegacyInput::GetAxis(LegacyInput::kHorizontalAxis), -1.0f);
  EXPECT_EQ(LegacyInput::GetAxis(LegacyInput::kVerticalAxis), 1.0f);
  Key(Key::Space, true);
  StepFrames(1);
  EXPECT_TRUE(LegacyInput::GetButtonDown(LegacyInput::kJumpButton));
  StepFrames(1);
  EXPECT_FALSE(LegacyInput::GetButtonDown(LegacyInput::kJumpButton));
  ExpectLog(LogType::Error, "no input axis named Nope");
  EXPECT_EQ(LegacyInput::GetAxis("Nope"), 0.0f);
}

TEST_F(LegacyInputTest, MouseAxesAreThePointersMovementInTheLatestUpdate) {
  InputSystem::QueueEvent(InputEvent::MouseMoveTo(100, 100));
  StepFrames(1);
  // The first move gives a known position to measure from. x goes from 100 to 130, which reads 30,
  // and y from 100 to 90, which reads -10.
  InputSystem::QueueEvent(InputEvent::MouseMoveTo(130, 90));
  StepFrames(1);
  EXPECT_EQ(LegacyInput::GetAxis(LegacyInput::kMouseXAxis), 30.0f);
  EXPECT_EQ(LegacyInput::GetAxis(LegacyInput::kMouseYAxis), -10.0f);
  StepFrames(1);
  EXPECT_EQ(LegacyInput::GetAxis(LegacyInput::kMouseXAxis), 0.0f);
  EXPECT_TRUE(LegacyInput::MousePresent());
  InputSystem::QueueEvent(InputEvent::MouseMoveTo(-1, 90));
  StepFrames(1);
  EXPECT_FALSE(LegacyInput::MousePresent());
  InputSystem::QueueEvent(InputEvent::MouseButtonChange(MouseButton::Left, true));
  StepFrames(1);
  EXPECT_TRUE(LegacyInput::GetMouseButtonDown(0));
  EXPECT_FALSE(LegacyInput::GetMouseButtonDown(1));
}

}  // namespace
}  // namespace engine

// Tests of rumble: pattern steps on scaled time, combining by maximum, gamepad mode only.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

// Frames of 1/64 s keep the game time exact.
constexpr double kDt = 1.0 / 64.0;

// Fixture whose tests start with a pad assigned to the player, gamepad mode on and one frame
// already run. Motor levels and send counts are read back from the pad itself, so they show what
// was sent and not only what was computed.
class RumbleTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    pad = AssignedPad();
    InputMode::SetMode(true);
    Frame(kDt);
  }
  // Game time since start, in float. With 1/64 s frames the sums are exact, so 32 frames give
  // exactly 0.5 and the comparisons with key times do not wobble.
  float Elapsed(float start) const { return static_cast<float>(engine::Time::ScaledTime()) - start; }

  std::shared_ptr<engine::Gamepad> pad;
};

// Keys are {time, level}, the low motor's list first. A level holds from the start, or from its
// own key's time, until the next key: low is 0.8 up to 0.5 s although its first key says 0.2, then
// 0.3 up to 0.6 s. The high list's times are all 0, yet its levels change together with the low
// ones, so the low list's times drive both motors.
RumblePattern Example() {
  return RumblePattern{{{0.2f, 0.8f}, {0.5f, 0.3f}, {0.6f, 0.0f}}, {{0.0f, 0.1f}, {0.0f, 0.4f}, {0.0f, 0.0f}}};
}

TEST_F(RumbleTest, ThePatternPlaysItsStepsAndEndsAtTheLastKey) {
  const float start = static_cast<float>(engine::Time::ScaledTime());
  InputState::StartRumble(InputPlayer::First, Example());
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.8f);  // at once, in the same frame
  EXPECT_FLOAT_EQ(pad->HighFrequencyMotorSpeed(), 0.1f);
  int requestsAtEnd = -1;
  // 60 frames are 0.9375 s, well past the last key at 0.6 s, which leaves about twenty frames to
  // show that sending has stopped.
  for (int frame = 0; frame < 60; ++frame) {
    Frame(kDt);
    const float t = Elapsed(start);
    SCOPED_TRACE("elapsed " + std::to_string(t));
    // Frame 32 lands exactly on 0.5 and already belongs to the second key, so the comparison must
    // be strict. The end is first seen at frame 39, as 39/64 is about 0.609.
    if (t < 0.5f) {
      EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.8f);
      EXPECT_FLOAT_EQ(pad->HighFrequencyMotorSpeed(), 0.1f);
    } else if (t < 0.6f) {
      EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.3f);
      EXPECT_FLOAT_EQ(pad->HighFrequencyMotorSpeed(), 0.4f);
    } else {
      EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.0f);
      EXPECT_FLOAT_EQ(pad->HighFrequencyMotorSpeed(), 0.0f);
      // Taken once, in the first frame at or after the end. The check after the loop then fails if
      // a later frame sends again.
      if (requestsAtEnd < 0) requestsAtEnd = pad->MotorSpeedRequests();
    }
  }
  EXPECT_EQ(InputState::RumbleRequestCount(), 0u);
  EXPECT_EQ(pad->MotorSpeedRequests(), requestsAtEnd);  // 0, 0 sent once, then nothing
}

TEST_F(RumbleTest, OverlappingRequestsTakeTheLargerLevelPerMotor) {
  InputState::StartRumble(InputPlayer::First, RumblePattern{{{1.0f, 0.2f}}, {{0.0f, 0.9f}}});
  InputState::StartRumble(InputPlayer::First, RumblePattern{{{0.5f, 0.7f}}, {{0.0f, 0.3f}}});
  Frame(kDt);
  // The two maxima come from different requests: low 0.7 from the second, high 0.9 from the first.
  // Taking one whole request as the winner would fail here.
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.7f);
  EXPECT_FLOAT_EQ(pad->HighFrequencyMotorSpeed(), 0.9f);
  // With the frame above this makes 41/64 s, about 0.64 s: past the second pattern's key at 0.5
  // and short of the first one's at 1.0.
  for (int i = 0; i < 40; ++i) Frame(kDt);  // the second has ended
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.2f);
  EXPECT_FLOAT_EQ(pad->HighFrequencyMotorSpeed(), 0.9f);
  EXPECT_EQ(InputState::RumbleRequestCount(), 1u);
}

TEST_F(RumbleTest, InPointerModeRequestsWaitAndEndWithoutVibrating) {
  InputMode::SetMode(false);
  InputState::StartRumble(InputPlayer::First, Example());
  // 50 frames are about 0.78 s, longer than the whole 0.6 s pattern. The request is still queued
  // afterwards, because its end is only noticed in gamepad mode.
  for (int i = 0; i < 50; ++i) {
    Frame(kDt);
    EXPECT_EQ(pad->LowFrequencyMotorSpeed(), 0.0f);
  }
  EXPECT_EQ(InputState::RumbleRequestCount(), 1u);
  const int sent = pad->MotorSpeedRequests();
  EXPECT_GE(sent, 50);  // 0, 0 every frame while queued
  InputMode::SetMode(true);
  // The clock ran on in pointer mode, so the first gamepad frame finds the pattern over and drops
  // it without playing any of it.
  Frame(kDt);
  EXPECT_EQ(InputState::RumbleRequestCount(), 0u);
  EXPECT_EQ(pad->LowFrequencyMotorSpeed(), 0.0f);
}

TEST_F(RumbleTest, NoRequestSendsNothing) {
  for (int i = 0; i < 5; ++i) Frame(kDt);
  // The count includes the frame run in SetUp, so switching to gamepad mode sends nothing either.
  EXPECT_EQ(pad->MotorSpeedRequests(), 0);
}

TEST_F(RumbleTest, ThePatternHoldsWhileTheTimeScaleIsZero) {
  InputState::StartRumble(InputPlayer::First, Example());
  engine::Time::SetTimeScale(0.0f);
  // 100 frames would be about 1.56 s at normal scale, enough to finish the pattern. At scale 0 it
  // stays on its first key.
  for (int i = 0; i < 100; ++i) Frame(kDt);
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.8f);
  engine::Time::SetTimeScale(1.0f);
  for (int i = 0; i < 31; ++i) Frame(kDt);
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.8f);  // 31/64 s of game time have passed
  // The 32nd frame brings the game time to 0.5 s, where the second key takes over.
  Frame(kDt);
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.3f);
}

TEST_F(RumbleTest, ShutdownKeepsRequestsAndTheNextUpdateRegistersAgain) {
  InputState::StartRumble(InputPlayer::First, Example());
  InputState::Shutdown();
  EXPECT_EQ(InputState::RumbleRequestCount(), 1u);
  const int sent = pad->MotorSpeedRequests();
  InputState::UpdateRumble();  // no player registered: levels are computed for nobody
  EXPECT_EQ(pad->MotorSpeedRequests(), sent);
  // The frame's own update registers the player again, and the kept request then reaches the pad
  // with exactly one send.
  Frame(kDt);
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.8f);
  EXPECT_EQ(pad->MotorSpeedRequests(), sent + 1);
}

TEST_F(RumbleTest, OddPatternsDoNoHarm) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A level that is not a number adds nothing; a missing high key adds nothing.
  InputState::StartRumble(InputPlayer::First, RumblePattern{{{1.0f, nan}}, {}});
  // Levels can be checked without a frame, because StartRumble applies them at once.
  EXPECT_EQ(pad->LowFrequencyMotorSpeed(), 0.0f);
  EXPECT_EQ(pad->HighFrequencyMotorSpeed(), 0.0f);
  InputState::StartRumble(InputPlayer::First, RumblePattern{{{1.0f, 0.5f}}, {{0.0f, nan}}});
  // The first request is still queued here, so this also shows that its NaN does not spoil the
  // maximum with 0.5.
  EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.5f);
  EXPECT_EQ(pad->HighFrequencyMotorSpeed(), 0.0f);
  // An empty pattern ends at its first evaluation.
  InputState::StartRumble(InputPlayer::First, RumblePattern{});
  // The two requests with a key at 1.0 s remain, even though parts of them are NaN. The empty one
  // is already gone, without a frame having run.
  EXPECT_EQ(InputState::RumbleRequestCount(), 2u);
  // A player without a pad has levels but nothing is sent.
  InputState::UnassignPlayer(InputPlayer::First);
  const int sent = pad->MotorSpeedRequests();
  Frame(kDt);
  EXPECT_EQ(pad->MotorSpeedRequests(), sent);
}

}  // namespace
}  // namespace gamecore::testing

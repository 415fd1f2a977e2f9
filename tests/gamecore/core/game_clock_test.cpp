// GameClock: the multiplier and paused-flag transitions, the event, and the scaled delta.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "gamecore/core/game_clock.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks the game clock as a small state machine: a speed multiplier, a paused flag and an event
// raised on changes. Pausing remembers the multiplier for Resume, while setting a speed replaces
// it. Tick then turns the engine's frame time into scaled game time. The clock is static, so the
// fixture counts events through a subscription that it drops at teardown.
class GameClockTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    subscription_ = GameClock::SpeedChanged().Subscribe(engine::Event<>::Listener::Lambda([this] { ++events; }));
  }
  void TearDown() override {
    // The listener captures this fixture, so it is removed before the fixture goes away.
    subscription_.Unsubscribe();
    RuntimeTest::TearDown();
  }
  int events = 0;

 private:
  engine::Subscription subscription_;
};

TEST_F(GameClockTest, AFreshClockRunsAtNormalSpeed) {
  EXPECT_TRUE(GameClock::IsNormalSpeed());
  // The default normal speed is a multiplier of 4, not 1, and double speed is therefore 8.
  EXPECT_EQ(GameClock::GetSpeed(), 4.0f);
  EXPECT_EQ(GameClock::ScaledDelta(), 0.0f);
  EXPECT_EQ(GameClock::GetGameTime(), 0.0f);
  EXPECT_FALSE(GameClock::IsPaused());
  EXPECT_FALSE(GameClock::IsStopped());
}

struct Transition {
  const char* name;
  std::function<void()> from;  // brings the clock into the starting state
  std::function<void()> operation;
  float multiplier;
  bool paused;
  int events;  // raised by the operation
};

TEST_F(GameClockTest, Transitions) {
  // Speed 0 and paused are separate states: a clock set to 0 is not paused, and Resume leaves it
  // at 0. SetSpeedValue differs from SetSpeed in that it changes the multiplier without touching
  // the flag or raising the event.
  const Transition table[] = {
      {"pause when running", [] { GameClock::SetSpeed(8.0f); }, [] { GameClock::Pause(); }, 0.0f, true, 1},
      {"pause when paused", [] { GameClock::Pause(); }, [] { GameClock::Pause(); }, 0.0f, true, 0},
      {"resume when paused", [] { GameClock::SetSpeed(8.0f); GameClock::Pause(); }, [] { GameClock::Resume(); }, 8.0f, false, 1},
      {"resume when not paused", [] { GameClock::SetSpeed(0.0f); }, [] { GameClock::Resume(); }, 0.0f, false, 0},
      {"set speed 8 when paused", [] { GameClock::Pause(); }, [] { GameClock::SetSpeed(8.0f); }, 8.0f, false, 1},
      {"set speed 0 when paused", [] { GameClock::Pause(); }, [] { GameClock::SetSpeed(0.0f); }, 0.0f, true, 1},
      {"double speed when paused", [] { GameClock::Pause(); }, [] { GameClock::SetDoubleSpeed(); }, 8.0f, false, 1},
      {"double speed when running", [] {}, [] { GameClock::SetDoubleSpeed(); }, 8.0f, false, 1},
      {"set speed value when paused", [] { GameClock::Pause(); }, [] { GameClock::SetSpeedValue(4.0f); }, 4.0f, true, 0},
  };
  for (const Transition& t : table) {
    SCOPED_TRACE(t.name);
    GameClock::Reset();  // also drops the fixture's listener
    // The starting state is set up before the counter subscribes, so the events raised on the way
    // there are not counted.
    t.from();
    int raised = 0;
    engine::Subscription counting =
        GameClock::SpeedChanged().Subscribe(engine::Event<>::Listener::Lambda([&raised] { ++raised; }));
    t.operation();
    EXPECT_EQ(GameClock::GetSpeed(), t.multiplier);
    EXPECT_EQ(GameClock::IsPaused(), t.paused);
    EXPECT_EQ(raised, t.events);
  }
}

TEST_F(GameClockTest, PauseTwiceThenResumeRestoresTheFirstMultiplier) {
  GameClock::SetDoubleSpeed();
  GameClock::Pause();
  // A second Pause must not store the current 0 as the speed to return to, or Resume would leave
  // the clock standing.
  GameClock::Pause();
  EXPECT_TRUE(GameClock::IsStopped());
  GameClock::Resume();
  EXPECT_TRUE(GameClock::IsDoubleSpeed());
  EXPECT_FALSE(GameClock::IsPaused());
}

TEST_F(GameClockTest, ASpeedChangeWhilePausedLeavesNothingToResume) {
  GameClock::Pause();
  GameClock::SetSpeed(8.0f);
  // Cleared here so that the count covers Resume alone, not the pause and speed change before it.
  events = 0;
  GameClock::Resume();
  EXPECT_EQ(GameClock::GetSpeed(), 8.0f);
  EXPECT_EQ(events, 0);
}

TEST_F(GameClockTest, ScaledDeltaAtEachSpeed) {
  // A quarter second is exact in binary, so the products and sums can be compared for equality: 1,
  // 2, 0 and 2 add up to 5.
  const double dt = 0.25;
  struct Speed {
    std::function<void()> set;
    float multiplier;
  };
  float gameTime = 0.0f;
  for (const Speed& s : {Speed{[] { GameClock::SetNormalSpeed(); }, 4.0f},
                         Speed{[] { GameClock::SetDoubleSpeed(); }, 8.0f},
                         Speed{[] { GameClock::Pause(); }, 0.0f},
                         Speed{[] { GameClock::Resume(); }, 8.0f}}) {
    s.set();
    StepFrames(1, dt);
    // The clock takes over the frame's time in Tick, so it has to run after the engine has
    // stepped.
    GameClock::Tick();
    EXPECT_EQ(GameClock::ScaledDelta(), 0.25f * s.multiplier);
    gameTime += 0.25f * s.multiplier;
    EXPECT_EQ(GameClock::GetGameTime(), gameTime);
  }
  // The engine's time scale stops the clock too, while unscaled time goes on.
  engine::Time::SetTimeScale(0.0f);
  const double unscaledBefore = engine::Time::UnscaledTime();
  StepFrames(1, dt);
  GameClock::Tick();
  EXPECT_EQ(GameClock::ScaledDelta(), 0.0f);
  EXPECT_EQ(GameClock::GetGameTime(), gameTime);
  EXPECT_GT(engine::Time::UnscaledTime(), unscaledBefore);
}

TEST_F(GameClockTest, TheConsoleNormalSpeedMovesBothSpeeds) {
  GameClock::SetNormalSpeedValue(20.0f);
  // The new value does not change the running speed. The clock still runs at 4, which no longer
  // counts as normal until SetNormalSpeed applies the 20.
  EXPECT_FALSE(GameClock::IsNormalSpeed());
  GameClock::SetNormalSpeed();
  EXPECT_TRUE(GameClock::IsNormalSpeed());
  GameClock::SetDoubleSpeed();
  EXPECT_EQ(GameClock::GetSpeed(), 40.0f);
  // The tolerance is relative: at 40 a millionth is 0.00004. This value is off by about 0.00002
  // and matches, while 40.001 is off by 0.001 and does not.
  EXPECT_TRUE(GameClock::IsSpeed(40.0f * (1.0f + 5e-7f)));  // within a millionth
  EXPECT_FALSE(GameClock::IsSpeed(40.001f));
}

}  // namespace
}  // namespace gamecore

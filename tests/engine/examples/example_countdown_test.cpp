// The example coroutine, driven frame by frame.
#include "engine/examples/example_countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/support/runtime_fixture.h"

namespace engine::examples {
namespace {

using ExampleCountdownTest = testing::RuntimeTest;

// Steps an example countdown through its whole life: scaled seconds first, then a fade in unscaled
// time, then the finished event. The helper sets the fields inside a build scope, so they are in
// place before the first step starts the countdown.
ExampleCountdown* MakeCountdown(int seconds) {
  Runtime::BuildScope build;
  auto* countdown = GameObject::Create("countdown")->AddComponent<ExampleCountdown>();
  countdown->seconds = seconds;
  countdown->fadeSeconds = 0.5f;
  return countdown;
}

TEST_F(ExampleCountdownTest, CountsScaledSecondsThenFadesInUnscaledTime) {
  std::vector<std::string> finished;
  // The subscription removes its listener when destroyed, so it must be held until the fade has
  // ended.
  auto sub = ExampleCountdown::Finished().Subscribe(
      Event<const std::string&>::Listener::Lambda([&](const std::string& n) { finished.push_back(n); }));
  ExampleCountdown* countdown = MakeCountdown(2);
  StepFrames(1, 0.25);  // Start: the countdown begins
  EXPECT_EQ(countdown->Remaining(), 2);
  StepFrames(4, 0.25);
  EXPECT_EQ(countdown->Remaining(), 1);
  Time::SetTimeScale(0.0f);  // holds the countdown, not the fade
  StepFrames(4, 0.25);
  EXPECT_EQ(countdown->Remaining(), 1);
  Time::SetTimeScale(1.0f);
  // Four steps of 0.25 s make one counted second. The four steps at time scale 0 added nothing, so
  // this second is the last one.
  StepFrames(4, 0.25);
  EXPECT_EQ(countdown->Remaining(), 0);
  Time::SetTimeScale(0.0f);
  // Two unscaled steps of 0.25 s cover the 0.5 s fade.
  StepFrames(2, 0.25);
  EXPECT_EQ(countdown->Alpha(), 0.0f);
  EXPECT_EQ(finished, (std::vector<std::string>{"countdown"}));
  EXPECT_FALSE(countdown->IsCounting());
}

TEST_F(ExampleCountdownTest, DisablingStopsIt) {
  ExampleCountdown* countdown = MakeCountdown(5);
  StepFrames(1);
  EXPECT_TRUE(countdown->IsCounting());
  countdown->SetEnabled(false);
  // Takes effect at once, without another frame.
  EXPECT_FALSE(countdown->IsCounting());
}

}  // namespace
}  // namespace engine::examples

// The example component, driven frame by frame.
#include "engine/examples/example_spinner.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace engine::examples {
namespace {

using ExampleSpinnerTest = testing::RuntimeTest;

// Steps example spinners and checks their turns, their partner calls and their shared turn event.
// Fields are set inside a build scope, whose end lets the component's start-up hooks see them. At
// 180 degrees per second and 0.25 s steps a spinner turns 45 degrees a frame, so eight frames make
// one full turn.
TEST_F(ExampleSpinnerTest, TurnsWithScaledTimeAndListensOnlyWhileEnabled) {
  ExampleSpinner* spinner;
  {
    Runtime::BuildScope build;
    spinner = GameObject::Create("spinner")->AddComponent<ExampleSpinner>();
    spinner->degreesPerSecond = 180.0f;
  }
  EXPECT_EQ(ExampleSpinner::TurnCompleted().ListenerCount(), 1u);
  StepFrames(1, 0.25);  // Start runs; the first Update turns 45 degrees
  StepFrames(7, 0.25);
  EXPECT_EQ(spinner->Turns(), 1);
  EXPECT_NEAR(spinner->Angle(), 0.0f, 1e-4f);
  spinner->SetEnabled(false);
  EXPECT_EQ(ExampleSpinner::TurnCompleted().ListenerCount(), 0u);
}

TEST_F(ExampleSpinnerTest, TellsItsPartnerWhileItLivesAndOnlyEnabledSpinnersHear) {
  ExampleSpinner* spinner;
  ExampleSpinner* still;
  {
    Runtime::BuildScope build;
    spinner = GameObject::Create("spinner")->AddComponent<ExampleSpinner>();
    spinner->degreesPerSecond = 180.0f;
    still = GameObject::Create("still")->AddComponent<ExampleSpinner>();
    // A spinner at speed 0 completes no turns, so whatever it hears or is told comes from the
    // other one.
    still->degreesPerSecond = 0.0f;
    spinner->partner = still;
  }
  StepFrames(8, 0.25);  // one full turn
  EXPECT_EQ(spinner->Turns(), 1);
  EXPECT_EQ(still->ToldTurns(), 1);
  // The event is shared by the spinners, so one also hears its own turns.
  EXPECT_EQ(spinner->TurnsHeard(), 1);
  EXPECT_EQ(still->TurnsHeard(), 1);

  still->SetEnabled(false);
  StepFrames(8, 0.25);
  EXPECT_EQ(still->TurnsHeard(), 1) << "a disabled spinner hears nothing";
  EXPECT_EQ(still->ToldTurns(), 2) << "its partner still tells it";

  runtime().DestroyImmediate(&still->GetGameObject());
  // The spinner goes on turning with its partner destroyed; the partner handle reports the loss
  // instead of dangling.
  StepFrames(8, 0.25);
  EXPECT_EQ(spinner->Turns(), 3);
  EXPECT_EQ(spinner->TurnsHeard(), 3);
  EXPECT_FALSE(spinner->partner.IsAlive());
}

TEST_F(ExampleSpinnerTest, NegativeSpeedIsWarnedAndClamped) {
  ExampleSpinner* spinner;
  {
    Runtime::BuildScope build;
    spinner = GameObject::Create("spinner")->AddComponent<ExampleSpinner>();
    spinner->degreesPerSecond = -5.0f;
  }
  // The speed was assigned after AddComponent, yet it is caught without stepping a frame: the
  // check runs as the build scope closes.
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "negative speed"), 1);
  EXPECT_EQ(spinner->degreesPerSecond, 0.0f);
}

}  // namespace
}  // namespace engine::examples

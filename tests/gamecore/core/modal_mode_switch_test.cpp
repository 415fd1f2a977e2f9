// Tests of ModalModeSwitch: the clock before and after the mode, the context changes that drive
// it through the game manager, and the interface's modal behaviour.
#include "gamecore/core/modal_mode_switch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks what the modal mode does to the static GameClock: entering it stops the clock, and
// leaving it brings back the speed found on entry, provided the clock was running then. Two tests
// call Enter and Exit directly. The third pushes and pops input contexts, lets a GameManager turn
// these into mode changes, and watches the Changed event and the interface's modal behaviour as
// well.
class ModalModeSwitchTest : public testing::GameTest {};

TEST_F(ModalModeSwitchTest, ExitResumesOnlyAClockThatRan) {
  enum class Before { Normal, Double, PausedByPlayer, StoppedWithoutPause };
  struct Case {
    Before before;
    float during;
    float after;
    bool wasRunning;
  };
  const float n = GameClock::kDefaultNormalSpeed;
  // The Double row expects 2 * n afterwards, so Exit has to restore the speed it found rather than
  // fall back to the normal one.
  const Case cases[] = {
      {Before::Normal, 0.0f, n, true},
      {Before::Double, 0.0f, 2 * n, true},
      {Before::PausedByPlayer, 0.0f, 0.0f, false},
      {Before::StoppedWithoutPause, 0.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    // Clock and switch are static, so without these resets a row would start with the speed and
    // the running flag left by the row before it.
    GameClock::Reset();
    ModalModeSwitch::Reset();
    switch (c.before) {
      case Before::Normal: GameClock::SetNormalSpeed(); break;
      case Before::Double: GameClock::SetDoubleSpeed(); break;
      case Before::PausedByPlayer:
        GameClock::SetNormalSpeed();
        GameClock::Pause();
        break;
      // The speed is zero here although Pause was not called, so the switch cannot rely on a pause
      // alone to tell that the clock stood still.
      case Before::StoppedWithoutPause: GameClock::SetSpeedValue(0.0f); break;
    }
    ModalModeSwitch::Enter();
    EXPECT_FLOAT_EQ(GameClock::GetSpeed(), c.during) << static_cast<int>(c.before);
    EXPECT_EQ(ModalModeSwitch::WasRunning(), c.wasRunning) << static_cast<int>(c.before);
    ModalModeSwitch::Exit();
    EXPECT_FLOAT_EQ(GameClock::GetSpeed(), c.after) << static_cast<int>(c.before);
    EXPECT_FALSE(ModalModeSwitch::IsOn());
  }
}

// The second Enter finds the clock already stopped by the first and records it as not running, so
// the single Exit leaves it stopped. Callers must therefore enter once per modal stretch.
TEST_F(ModalModeSwitchTest, EnteringTwiceForgetsTheRunningClock) {
  GameClock::SetNormalSpeed();
  ModalModeSwitch::Enter();
  ModalModeSwitch::Enter();
  ModalModeSwitch::Exit();
  EXPECT_TRUE(GameClock::IsStopped());
}

TEST_F(ModalModeSwitchTest, ContextChangesThroughTheGameManagerKeepTheModeOverPausingContexts) {
  engine::GameObject::Create("Manager")->AddComponent<GameManager>();
  auto* root = engine::GameObject::Create("Root")->AddComponent<UiRoot>();
  auto* shade = engine::GameObject::Create("Shade")->AddComponent<engine::ui::Image>();
  // The behaviour starts disabled, so an enabled shade after the first step must come from the
  // mode change.
  shade->SetEnabled(false);
  root->ModalBehaviour = shade;
  std::vector<bool> changes;
  auto record = [&changes](bool on) { changes.push_back(on); };
  engine::Subscription subscription = ModalModeSwitch::Changed().Subscribe(engine::Delegate<void(bool)>::Lambda(record));
  GameClock::SetDoubleSpeed();
  // This context does not pause and lies beneath the steps, so popping the pause menu returns to
  // it and ends the mode.
  InputContextStack::Push(InputContext::Gameplay);

  struct Step {
    bool push;
    std::int32_t id;
    bool modalAfter;
  };
  const Step steps[] = {
      {true, InputContext::PauseMenu, true},       // 1 -> 5
      {true, InputContext::MessageDialog, true},   // 5 -> 2
      {false, InputContext::MessageDialog, true},  // 2 -> 5
      {false, InputContext::PauseMenu, false},     // 5 -> 1
      {true, InputContext::DevConsole, false},     // 1 -> 7: not a pausing context
  };
  for (const Step& step : steps) {
    if (step.push) {
      InputContextStack::Push(step.id);
    } else {
      InputContextStack::PopIfTop(step.id);
    }
    EXPECT_EQ(ModalModeSwitch::IsOn(), step.modalAfter) << step.id;
    EXPECT_EQ(shade->Enabled(), step.modalAfter) << step.id;
  }
  // Five steps give two notifications: on with the pause menu, off when it is popped. Moving to
  // the dialog and back keeps the mode on and announces nothing.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // Double speed survives because the mode was entered once for both menu and dialog; a second
  // Enter would have recorded a stopped clock.
  EXPECT_TRUE(GameClock::IsDoubleSpeed());
}

}  // namespace
}  // namespace gamecore

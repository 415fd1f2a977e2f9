// Shared test support for the input library: a runtime with a keyboard, a mouse and a frame
// driver that runs the input step and the mode detector like the game manager does, plus
// scripting helpers and fakes of the library's neighbours.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "gamecore/input/controller_loss_handler.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_mode_detector.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/input/input_state.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

// Runs the input step each frame, then the detector while one is registered.
class InputDriver : public engine::Component {
 protected:
  void Update() override {
    // A game manager runs the input step in its own frame.
    if (GameManager::Instance() != nullptr) return;
    InputState::Update();
    if (InputMode::HasDetector()) InputMode::Detector()->UpdateMode();
  }
};

// A controller-loss handler that records its calls. Like the game's notice, restoring closes
// the notice and runs the stored resume callback (unless told not to).
class FakeLossHandler : public engine::Component, public ControllerLossHandler {
 public:
  struct Loss {
    InputPlayer player;
  };
  std::vector<Loss> losses;
  int restores = 0;
  bool noticeOpen = false;
  bool resumeOnRestore = true;
  std::function<void()> resume;

  void OnControllerLost(InputPlayer player, const std::function<void()>& resumeCallback) override {
    losses.push_back({player});
    noticeOpen = true;
    resume = resumeCallback;
  }
  void OnControllersRestored() override {
    ++restores;
    if (!resumeOnRestore) return;
    noticeOpen = false;
    if (resume) resume();
  }
  bool IsLossNoticeOpen() override { return noticeOpen; }
  // The player presses the notice's button.
  void Dismiss() {
    noticeOpen = false;
    resume();
  }
};

class FakeHandheld : public HandheldQuery {
 public:
  bool handheld = true;
  bool IsHandheld() override { return handheld; }
};

class InputTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    keyboard = engine::InputSystem::AddKeyboard();
    mouse = engine::InputSystem::AddMouse();
    engine::GameObject::Create("Input driver")->AddComponent<InputDriver>();
  }
  void TearDown() override {
    // The game manager's destruction does this; listeners must not outlive the test.
    InputState::Shutdown();
    RuntimeTest::TearDown();
  }

  void Frame(double dt = 1.0 / 60.0) { StepFrames(1, dt); }

  // A new pad, already assigned to player 0 (the detector's pick-up is tested on its own).
  std::shared_ptr<engine::Gamepad> AssignedPad() {
    auto pad = engine::InputSystem::AddGamepad();
    InputState::AssignPad(InputPlayer::First, pad);
    return pad;
  }

  static void Key(InputKey key, bool down) { engine::InputSystem::QueueEvent(engine::InputEvent::KeyChange(key, down)); }
  static void MouseButton(engine::MouseButton button, bool down) {
    engine::InputSystem::QueueEvent(engine::InputEvent::MouseButtonChange(button, down));
  }
  static void MouseMove(float x, float y) { engine::InputSystem::QueueEvent(engine::InputEvent::MouseMoveTo(x, y)); }
  static void Scroll(float x, float y) { engine::InputSystem::QueueEvent(engine::InputEvent::MouseScrollBy(x, y)); }
  static void PadButton(const engine::Gamepad& pad, engine::GamepadButton button, bool down) {
    engine::InputSystem::QueueEvent(engine::InputEvent::PadButtonChange(pad.Serial(), button, down));
  }
  static void Stick(const engine::Gamepad& pad, bool left, float x, float y) {
    engine::InputSystem::QueueEvent(engine::InputEvent::PadStickValue(pad.Serial(), left, x, y));
  }

  std::shared_ptr<engine::Keyboard> keyboard;
  std::shared_ptr<engine::Mouse> mouse;
};

}  // namespace gamecore::testing

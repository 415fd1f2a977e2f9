// Shared set-up of the scene script tests: a keyboard and a mouse, key and pointer helpers, and
// frames of 1/60 s.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

class SceneScriptTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    keyboard = engine::InputSystem::AddKeyboard();
    mouse = engine::InputSystem::AddMouse();
    MouseTo(100.0f, 100.0f);
    Frames(1);
  }
  void Frames(int n) { StepFrames(n, 1.0 / 60.0); }
  static void Key(engine::Key key, bool down) {
    engine::InputSystem::QueueEvent(engine::InputEvent::KeyChange(key, down));
  }
  // Presses and releases a key over two frames.
  void Tap(engine::Key key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }
  static void MouseTo(float x, float y) { engine::InputSystem::QueueEvent(engine::InputEvent::MouseMoveTo(x, y)); }
  static void Click(bool down) {
    engine::InputSystem::QueueEvent(engine::InputEvent::MouseButtonChange(engine::MouseButton::Left, down));
  }
  // The live objects named "Cube", in hierarchy order.
  static std::vector<engine::GameObject*> Cubes() {
    std::vector<engine::GameObject*> cubes;
    for (engine::GameObject* root : engine::SceneManager::RootsInSceneOrder()) {
      if (root->Name() == "Cube" && !root->IsPendingDestroy()) cubes.push_back(root);
    }
    return cubes;
  }

  std::shared_ptr<engine::Keyboard> keyboard;
  std::shared_ptr<engine::Mouse> mouse;
};

}  // namespace gamecore::testing

// The showcase scene: every small component and scene script runs for 600 frames with no error
// logged, and a few of them visibly did their work.
#include "content/presentation/showcase_scene.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/render/board_effect_surface.h"
#include "engine/render/graphics.h"
#include "gamecore/presentation/components/scene_column_spawner.h"
#include "gamecore/presentation/components/tw_orbiter.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

using ShowcaseSceneTest = gamecore::testing::GameTest;

// A long smoke run: the scene is loaded, stepped with a few inputs, and judged at the end by its
// log and by the traces its scripts left.
TEST_F(ShowcaseSceneTest, RunsSixHundredFramesWithNoErrorLogged) {
  engine::InputSystem::AddKeyboard();
  engine::InputSystem::AddMouse();
  // The pointer gets a position before the scene loads, so scripts that read the mouse find a
  // defined place from their first frame.
  engine::InputSystem::QueueEvent(engine::InputEvent::MouseMoveTo(400, 300));
  auto operation = engine::SceneManager::LoadSceneAsync(kShowcaseScene);
  for (int i = 0; i < 10 && !operation->IsDone(); ++i) StepFrames(1);
  ASSERT_TRUE(operation->IsDone());
  // Stops here if the scene came up without its components, since 600 frames of an empty scene
  // would log no error either.
  ASSERT_NE(engine::FindObjectOfType<gamecore::TWOrbiter>(), nullptr);
  for (int frame = 0; frame < 600; ++frame) {
    // Now and then a key of the demonstrations.
    if (frame == 100) engine::InputSystem::QueueEvent(engine::InputEvent::KeyChange(engine::Key::F, true));
    // The release follows one frame after the press, so the key is down for exactly one step. A
    // press and release queued together could pass within a single frame.
    if (frame == 101) engine::InputSystem::QueueEvent(engine::InputEvent::KeyChange(engine::Key::F, false));
    if (frame == 200) engine::InputSystem::QueueEvent(engine::InputEvent::KeyChange(engine::Key::Digit4, true));
    if (frame == 201) engine::InputSystem::QueueEvent(engine::InputEvent::KeyChange(engine::Key::Digit4, false));
    StepFrames(1);
  }
  for (const auto& message : harness().Logs()) {
    EXPECT_NE(message.type, engine::LogType::Error) << message.message;
    EXPECT_NE(message.type, engine::LogType::Exception) << message.message;
  }
  // No column spawner may be left once the run is over.
  EXPECT_EQ(engine::FindObjectOfType<gamecore::SceneColumnSpawner>(), nullptr);
  ASSERT_FALSE(engine::BoardEffectSurface::Live().empty());
  // A stamp on the surface shows that a script really drew on it. The assertion above guards the
  // call to front on an empty list.
  EXPECT_FALSE(engine::BoardEffectSurface::Live().front()->stamps.empty());
  EXPECT_EQ(engine::Graphics::Blits().size(), 1u);
}

}  // namespace
}  // namespace content

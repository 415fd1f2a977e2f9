// Tests of the canvas binder: the main camera becomes the canvas's world camera at start.
#include "gamecore/hud/widgets/canvas_world_camera_binder.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

using CanvasWorldCameraBinderTest = GameTest;

TEST_F(CanvasWorldCameraBinderTest, TheMainCameraBecomesTheWorldCameraAtStart) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* object = engine::GameObject::Create("Canvas");
  auto* canvas = object->AddComponent<engine::ui::Canvas>();
  object->AddComponent<CanvasWorldCameraBinder>();
  EXPECT_EQ(canvas->WorldCamera(), nullptr);
  StepFrames(1);
  EXPECT_EQ(canvas->WorldCamera(), camera);
}

}  // namespace
}  // namespace gamecore::testing

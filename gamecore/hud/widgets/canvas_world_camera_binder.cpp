// CanvasWorldCameraBinder: binding the canvas to the main camera.
#include "gamecore/hud/widgets/canvas_world_camera_binder.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace gamecore {

void CanvasWorldCameraBinder::Start() {
  if (auto* canvas = GetGameObject().GetComponent<engine::ui::Canvas>()) canvas->SetWorldCamera(engine::Camera::Main());
}

}  // namespace gamecore

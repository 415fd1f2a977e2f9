// CanvasCameraAssigner: the per-frame comparison by engine equality.
#include "gamecore/presentation/components/canvas_camera_assigner.h"

namespace gamecore {

void CanvasCameraAssigner::Update() {
  engine::ui::Canvas* canvas = Canvas.Get();
  if (canvas == nullptr) return;
  if (engine::Ref<engine::Camera>(canvas->WorldCamera()) == Camera) return;
  canvas->SetWorldCamera(Camera.Get());
}

}  // namespace gamecore

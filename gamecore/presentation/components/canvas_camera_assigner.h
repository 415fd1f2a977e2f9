// CanvasCameraAssigner: keeps a canvas's world camera set to Camera, writing only when the two
// differ (two absent cameras are the same).
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace gamecore {

class CanvasCameraAssigner : public engine::Component {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::ui::Canvas> Canvas;

 protected:
  void Update() override;
};

}  // namespace gamecore

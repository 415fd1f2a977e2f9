// A camera's view shown in the menus: the camera draws into a render texture sized for the
// window (the size given at the canvas's reference height), which a raw image shows. Rebuilt
// on each enable, interface scale change and view refresh.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/raw_image.h"

namespace gamecore {

class RenderTexturePreview : public engine::Component {
 public:
  static constexpr int kDepthBits = 24;
  static constexpr int kHalfFloatFormat = 2;  // the engine's half-float colour format

  engine::Ref<engine::ui::CanvasScaler> CanvasScaler;
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::ui::RawImage> RawImage;
  float Width = 0.0f;
  float Height = 0.0f;
  engine::Ref<engine::RenderTexture> Texture;

  // Nothing without a camera (an existing texture stays).
  void Rebuild();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gamecore

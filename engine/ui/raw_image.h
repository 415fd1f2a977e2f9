// A UI graphic that shows a texture as it is (no sprite), such as a camera's render texture.
#pragma once

#include "engine/render/render_texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  RenderTexture* Texture() const { return texture_.Get(); }
  void SetTexture(RenderTexture* texture) {
    texture_ = texture;
    SetVerticesDirty();
  }

 private:
  Ref<RenderTexture> texture_;
};

}  // namespace engine::ui

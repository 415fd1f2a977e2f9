// Sizes an image after its sprite: the sprite's native size scaled by Scale / 126.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class ImageSizeFromSprite : public engine::Component {
 public:
  static constexpr float kReferenceWidth = 126.0f;

  engine::Ref<engine::ui::Image> Image;
  float Scale = 70.0f;

  virtual void SetSprite(engine::ui::Sprite* sprite);
  void Refresh() { SetSprite(Image->GetSprite()); }
};

}  // namespace gamecore

// Plays a list of sprites on an image at a fixed rate of unscaled time, from each enable. An
// empty list is an error each frame.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class SpriteFlipbook : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Sprite>> Sprites;
  float FramesPerSecond = 25.0f;
  engine::Ref<engine::ui::Image> Image;
  float StartTime = 0.0f;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace gamecore

// TWAlphaPulse: blinks a UI graphic by moving its alpha between 0 and 1 on unscaled time.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class TWAlphaPulse : public engine::Component {
 public:
  engine::Ref<engine::ui::Graphic> Target;
  float Direction = -1.0f;  // -1 fading out, +1 fading in; the first run fades out

  static constexpr float kAlphaPerSecond = 0.6f;

 protected:
  void Update() override;
};

}  // namespace gamecore

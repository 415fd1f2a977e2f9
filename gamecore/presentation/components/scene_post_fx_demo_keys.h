// ScenePostFxDemoKeys: demonstration keys for the post-processing kit's global settings
// (J sharpen, T or click on/off, B blink, C bloom, N night vision, 1-3 saturation, 4-5 outline,
// vignette and frame, 6-7 lookup texture), with a status label.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace gamecore {

class ScenePostFxDemoKeys : public engine::Component {
 public:
  engine::Ref<engine::Object> LookupTexture;

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateLabel();
};

}  // namespace gamecore

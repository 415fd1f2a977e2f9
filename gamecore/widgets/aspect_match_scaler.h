// Lets a canvas scale with the window's width when the window is narrower than 16:9, else with
// its height; follows window size changes.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/canvas_scaler.h"

namespace gamecore {

class AspectMatchScaler : public engine::Component {
 public:
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  engine::Ref<engine::ui::CanvasScaler> CanvasScaler;

  void Apply();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace gamecore

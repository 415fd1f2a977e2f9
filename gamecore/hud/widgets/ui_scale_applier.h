// Applies the interface-scale option to the canvas scaler of its object: the reference
// resolution becomes the authored one divided by the scale (0.5 draws the interface at half
// size). It always divides the authored resolution, so changes never accumulate; a result
// within 0.00001 of zero becomes 0.00001 with its sign.
//
// Applied at start and on every GlobalEvents::UiScaleChanged from wake to destroy. The
// CanvasScaler on its own object is part of the scene set-up.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas_scaler.h"

namespace gamecore {

class UIScaleApplier : public engine::Component {
 public:
  static constexpr float kSmallestResult = 0.00001f;

  // The scaler of its own object, found on wake.
  engine::Ref<engine::ui::CanvasScaler> Scaler;
  // The scaler's reference resolution as authored, read on wake.
  engine::Vector2 BaseResolution;

  void Apply();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace gamecore

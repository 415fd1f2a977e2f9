// FillAmountAnimator: a spinner that runs an image's radial fill on unscaled time: clockwise
// from empty to full, a pause band of Gap seconds past full, anticlockwise back to empty, a
// pause band past empty, then a turn by -360 x Gap degrees and again. The image shows the
// value of the frame before.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class FillAmountAnimator : public engine::Component {
 public:
  // Seconds of the pause band at both ends; also sets the turn.
  float Gap = 0.1f;
  engine::Ref<engine::ui::Image> Image;
  bool Growing = true;
  // Unclamped; the image clamps what it shows.
  float Value = 0.0f;

  // Copies Value into the image's fill amount (for the engine or the scene).
  void ApplyFill();

 protected:
  void Update() override;
};

}  // namespace gamecore

// The slider's value.
#include "engine/ui/slider.h"

namespace engine::ui {

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged_.Raise(value_);
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max < min ? min : max;
  // Fits the old value into the new range, raising the event if it moved: 0.8 under 0 to 0.5
  // becomes 0.5.
  SetValue(value_);
}

}  // namespace engine::ui

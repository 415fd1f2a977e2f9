// A UI slider: a selectable with a value kept between its minimum and maximum, and an event
// raised when the value changes.
#pragma once

#include "engine/events/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Slider : public Selectable {
 public:
  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value) { value_ = Clamp(value); }
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  Event<float>& OnValueChanged() { return onValueChanged_; }

 private:
  float Clamp(float v) const { return v < min_ ? min_ : (v > max_ ? max_ : v); }
  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  Event<float> onValueChanged_;
};

}  // namespace engine::ui

// A UI scrollbar: a selectable with a value from 0 to 1 (a scroll view's position: 1 the top,
// 0 the bottom) and an event raised when the value changes through SetValue.
#pragma once

#include "engine/events/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Scrollbar : public Selectable {
 public:
  float Value() const { return value_; }
  // Stores the value kept between 0 and 1; raises the event when it changed.
  void SetValue(float value) {
    const float kept = Clamp(value);
    if (kept == value_) return;
    value_ = kept;
    onValueChanged_.Raise(value_);
  }
  void SetValueWithoutNotify(float value) { value_ = Clamp(value); }
  Event<float>& OnValueChanged() { return onValueChanged_; }

 private:
  static float Clamp(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
  float value_ = 1.0f;
  Event<float> onValueChanged_;
};

}  // namespace engine::ui

// FillBar: one bar of a creature's health-bar widget: a fill image showing value / maximum.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class FillBar : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> fillImage;

  std::int64_t Value() const { return value_; }
  std::int64_t Maximum() const { return maximum_; }
  // Each write sets the image's fill to value / max(maximum, 1), in double, stored as float.
  void SetValue(std::int64_t value);
  void SetMaximum(std::int64_t maximum);

  // A hit-point value as the bar shows it: truncated toward zero, negative or NaN as 0.
  static std::int64_t FromHitPoints(double value);
  // Truncated toward zero; NaN as 0.
  static std::int64_t Truncate(double value);

 private:
  void Refresh();

  std::int64_t value_ = 0;
  std::int64_t maximum_ = 0;
};

}  // namespace gamecore

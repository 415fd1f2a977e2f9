// FillBar: the fill of a value over its maximum.
#include "gamecore/hud/fill_bar.h"

#include <algorithm>
#include <cmath>

namespace gamecore {

void FillBar::SetValue(std::int64_t value) {
  value_ = value;
  Refresh();
}

void FillBar::SetMaximum(std::int64_t maximum) {
  maximum_ = maximum;
  Refresh();
}

void FillBar::Refresh() {
  const double fill = static_cast<double>(value_) / static_cast<double>(std::max<std::int64_t>(maximum_, 1));
  if (engine::ui::Image* image = fillImage.Get()) image->SetFillAmount(static_cast<float>(fill));
}

std::int64_t FillBar::Truncate(double value) {
  if (std::isnan(value)) return 0;
  // Beyond the 64-bit range the bar shows the nearest end.
  if (value >= 9.2e18) return INT64_MAX;
  if (value <= -9.2e18) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

std::int64_t FillBar::FromHitPoints(double value) {
  if (!(value > 0.0)) return 0;
  return Truncate(value);
}

}  // namespace gamecore

// The value bar's fill.
#include "gamecore/widgets/value_fill_bar.h"

namespace gamecore {

// Shows Value / Maximum as an image's fill; both setters store their number and call Refresh,
// which divides as floats, so 3 of 4 fills 0.75.
void ValueFillBar::SetValue(std::int32_t value) {
  Value = value;
  Refresh();
}

void ValueFillBar::SetMaximum(std::int32_t maximum) {
  Maximum = maximum;
  Refresh();
}

void ValueFillBar::Refresh() {
  const float divisor = Maximum > 0 ? static_cast<float>(Maximum) : 1.0f;
  FillImage->SetFillAmount(static_cast<float>(Value) / divisor);
}

}  // namespace gamecore

// Handle size and place. A list of one item divides by zero: the NaN or infinite results fall
// back to a handle that fills the track from the top; an empty list (a negative step count)
// does the same.
#include "gamecore/widgets/scroll_indicator.h"

#include <cmath>

namespace gamecore {

void ScrollIndicator::SetIndex(std::int32_t index) {
  const float trackHeight = Track->SizeDelta().y;
  const float steps = static_cast<float>(ItemCount) - 1.0f;
  float ratio = static_cast<float>(VisibleCount) / steps;
  if (std::isnan(ratio) || ratio > 1.0f || steps < 0.0f) ratio = 1.0f;
  const float handleHeight = trackHeight * ratio;
  float position = static_cast<float>(index) * trackHeight / steps;
  if (std::isnan(position) || position > trackHeight - handleHeight || steps < 0.0f) {
    position = trackHeight - handleHeight;
  }
  engine::ui::RectTransform& handle = *Handle;
  handle.SetSizeDelta({handle.SizeDelta().x, handleHeight});
  handle.SetAnchoredPosition({0.0f, -position});
}

}  // namespace gamecore

// The list position bar: a handle on a track sized by the share of the list in view and placed
// by the current index.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace gamecore {

class ScrollIndicator : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> Track;
  engine::Ref<engine::ui::RectTransform> Handle;
  std::int32_t ItemCount = 0;
  std::int32_t VisibleCount = 0;

  void SetIndex(std::int32_t index);
};

}  // namespace gamecore

// Marks a UI element that keeps the d-pad's left and right for itself: the navigator does not
// move the selection on them while the element's object carries such a component.
#pragma once

namespace gamecore {

class HorizontalInputOwner {
 public:
  virtual ~HorizontalInputOwner() = default;
};

}  // namespace gamecore

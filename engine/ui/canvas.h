// A screen-space overlay canvas: the root of a UI tree. Its rectangle is the window, in pixels
// from the lower-left corner; canvases with a higher sort order are drawn and hit above lower
// ones.
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

 private:
  int sortOrder_ = 0;
};

}  // namespace engine::ui

// Size wishes of a UI element for the layout groups that place it (-1: no wish).
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class LayoutElement : public Component {
 public:
  float MinHeight() const { return minHeight_; }
  void SetMinHeight(float height) { minHeight_ = height; }
  float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float height) { preferredHeight_ = height; }

 private:
  float minHeight_ = -1.0f;
  float preferredHeight_ = -1.0f;
};

}  // namespace engine::ui

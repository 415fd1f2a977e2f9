// Keeps a rectangle as tall as its active items plus a spacing after each, when enabled and
// every frame; a layout element on the object gets the height as its preferred height.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace gamecore {

class ContentHeightFitter : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> OwnRect;
  std::vector<engine::Ref<engine::ui::RectTransform>> Items;
  float Spacing = 0.0f;
  bool Valid = false;

  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
};

}  // namespace gamecore

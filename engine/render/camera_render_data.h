// CameraRenderData: the render pipeline's extra settings of the camera on the same object; for
// now whether the camera renders shadows.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CameraRenderData : public Component {
 public:
  bool RenderShadows() const { return renderShadows_; }
  void SetRenderShadows(bool on) { renderShadows_ = on; }

 private:
  bool renderShadows_ = true;
};

}  // namespace engine

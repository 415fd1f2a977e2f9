// CanvasWorldCameraBinder: at start, the canvas on the same object gets the main camera as its
// world camera.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class CanvasWorldCameraBinder : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace gamecore

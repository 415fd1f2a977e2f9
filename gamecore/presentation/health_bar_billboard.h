// HealthBarBillboard: turns a health bar to face its camera. Stand-in with the camera reference.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace gamecore {

class HealthBarBillboard : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
};

}  // namespace gamecore

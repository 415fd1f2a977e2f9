// SceneDirectionalMover: moves forward and to its left at speeds that grow by Factor every frame
// until their magnitude passes Limit, then stay constant.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class SceneDirectionalMover : public engine::Component {
 public:
  float ForwardSpeed = 1.0f;
  float SideSpeed = 0.0f;
  float Factor = 1.01f;
  float Limit = 50.0f;

 protected:
  void Update() override;
};

}  // namespace gamecore

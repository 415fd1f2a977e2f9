// RadiusScaler: sets its object's local scale to twice its radius on every axis when it starts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class RadiusScaler : public engine::Component {
 public:
  float radius = 1.0f;

 protected:
  void Start() override {
    const float d = 2.0f * radius;
    GetGameObject().GetTransform().SetLocalScale({d, d, d});
  }
};

}  // namespace gamecore

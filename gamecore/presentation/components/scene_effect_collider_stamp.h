// SceneEffectColliderStamp: at start stamps a collider's shape onto the board effect surface.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/render/board_effect_surface.h"

namespace gamecore {

class SceneEffectColliderStamp : public engine::Component {
 public:
  engine::Ref<engine::BoardEffectSurface> Surface;
  engine::Ref<engine::Collider> Shape;

 protected:
  void Start() override;
};

}  // namespace gamecore

// SceneEffectObjectStamp: at start stamps its own object onto the board effect surface.
#pragma once

#include "engine/core/component.h"
#include "engine/render/board_effect_surface.h"

namespace gamecore {

class SceneEffectObjectStamp : public engine::Component {
 public:
  engine::Ref<engine::BoardEffectSurface> Surface;

 protected:
  void Start() override;
};

}  // namespace gamecore

// SceneEffectBoundsStamp: at start stamps Box onto the board effect surface.
#pragma once

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/board_effect_surface.h"

namespace gamecore {

class SceneEffectBoundsStamp : public engine::Component {
 public:
  engine::Ref<engine::BoardEffectSurface> Surface;
  engine::Bounds Box;

 protected:
  void Start() override;
};

}  // namespace gamecore

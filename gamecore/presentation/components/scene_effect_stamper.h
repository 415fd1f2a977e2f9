// SceneEffectStamper: moved with the arrow keys, it stamps the board effect surface where it
// stands each time it has gone more than StampDistance from its last stamp (its first frame
// always stamps).
#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/render/board_effect_surface.h"

namespace gamecore {

class SceneEffectStamper : public engine::Component {
 public:
  engine::Ref<engine::BoardEffectSurface> Surface;
  float Speed = 10.0f;
  float StampSize = 8.0f;
  float StampWeight = 0.2f;
  float StampDistance = 1.0f;
  engine::Vector3 lastStampPosition{std::numeric_limits<float>::max(), 0.0f, 0.0f};

 protected:
  void Update() override;
};

}  // namespace gamecore

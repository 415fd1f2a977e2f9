// TWScaleGrower: grows its object exponentially on the game clock's scaled delta, from
// BaseScale each time it is enabled (a pooled copy starts small again), until x would pass
// 100000.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class TWScaleGrower : public engine::Component {
 public:
  engine::Vector3 BaseScale = engine::Vector3::One();
  float GrowthRate = 1.1f;

  // The largest x scale still applied.
  static constexpr float kMaxScale = 100000.0f;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace gamecore

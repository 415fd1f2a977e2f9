// ScenePrimitiveSpawner: every Interval seconds of engine time drops a cube of random size and
// heading with a rigid body at its position; after the spawn that takes Count below 0 the
// component removes itself (so Count 0 still spawns one cube).
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace gamecore {

class ScenePrimitiveSpawner : public engine::Component {
 public:
  std::int32_t Count = 0;
  float Interval = 0.1f;  // seconds
  float lastSpawnTime = 0.0f;

 protected:
  void Update() override;
};

}  // namespace gamecore

// SceneColumnSpawner: every Interval seconds of engine time puts a tall cube at the spawn point
// and moves the point by Step; it ends like ScenePrimitiveSpawner.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace gamecore {

class SceneColumnSpawner : public engine::Component {
 public:
  std::int32_t Count = 0;
  float Interval = 0.1f;  // seconds
  engine::Vector3 Step{0.0f, 0.0f, -2.0f};
  float lastSpawnTime = 0.0f;
  engine::Vector3 spawnPoint;  // its position on start

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace gamecore

// RingSpawner: keeps a board's surroundings alive. At random intervals around a mean it takes a
// pooled copy of its prefab, sets it on a horizontal circle around itself facing the centre,
// gives its TimedFadeOut a lifetime and switches it on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/coro/coroutine.h"

namespace gamecore {

class RingSpawner : public engine::Component {
 public:
  static constexpr float kJitterFraction = 0.1f;
  static constexpr float kFullTurn = 6.2831855f;

  engine::PrefabRef prefab;  // must carry a TimedFadeOut (and a DelayedPoolReturn for the pool)
  float radius = 10.0f;
  float lifetime = 10.0f;  // written into the copy's TimedFadeOut delay
  float interval = 60.0f;  // mean seconds of engine time between spawns; above 0

 protected:
  void Awake() override;
  void OnEnable() override;
  // The engine stops an object's coroutines only when it goes inactive or away; a disabled
  // spawner stops its own.
  void OnDisable() override { StopAllCoroutines(); }

 private:
  engine::Coroutine SpawnRoutine();
  float DrawTimer() const;
  void Spawn();

  engine::Transform* transform_ = nullptr;
};

}  // namespace gamecore

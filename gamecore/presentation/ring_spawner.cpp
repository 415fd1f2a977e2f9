// RingSpawner: the timer, then one spawn on the ring.
#include "gamecore/presentation/ring_spawner.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/presentation/timed_fade_out.h"

namespace gamecore {

// Runs an endless timer that puts pooled prefab copies on a circle around this object. Awake
// stores the transform that Spawn reads as the centre, and OnEnable starts the coroutine, which
// draws a wait, counts it down by frame time, spawns once and draws again.
void RingSpawner::Awake() { transform_ = &GetGameObject().GetTransform(); }

void RingSpawner::OnEnable() {
  // A mean interval of 0 or less (or not a number) would spawn in every frame for ever.
  if (!(interval > 0.0f)) {
    engine::Debug::LogError("RingSpawner on '" + GetGameObject().Name() + "' needs an interval above 0; it spawns nothing.",
                            this);
    return;
  }
  StartCoroutine(SpawnRoutine());
}

float RingSpawner::DrawTimer() const {
  // With an interval of 60 the jitter is 6, so the wait lies between 54 and 66.
  const float jitter = interval * kJitterFraction;
  return engine::Random::Range(interval - jitter, interval + jitter);
}

engine::Coroutine RingSpawner::SpawnRoutine() {
  for (;;) {
    float timer = DrawTimer();
    // Time overshot in the last frame is not carried over, so a long frame gives one spawn and not
    // several.
    while (timer > 0.0f) {
      co_await engine::NextFrame();
      timer -= engine::Time::DeltaTime();
    }
    Spawn();
  }
}

void RingSpawner::Spawn() {
  const engine::Vector3 centre = transform_->Position();
  const float angle = engine::Random::Range(0.0f, kFullTurn);
  const engine::Vector3 dir = engine::Vector3{std::cos(angle), 0.0f, std::sin(angle)}.Normalized();
  engine::GameObject* object = PrefabPool::Spawn(prefab);
  engine::Transform& placed = object->GetTransform();
  placed.SetPosition(centre + dir * radius);
  placed.SetRotation(engine::Quaternion::LookRotation(-dir, engine::Vector3::Up()));
  TimedFadeOut* fade = object->GetComponent<TimedFadeOut>();
  if (fade == nullptr) {
    throw engine::MissingReferenceError("RingSpawner: the copy of '" + object->Name() + "' has no TimedFadeOut.");
  }
  // The delay is written before the copy is switched on, so code that runs on activation already
  // finds it.
  fade->delay = lifetime;
  object->SetActive(true);
}

}  // namespace gamecore

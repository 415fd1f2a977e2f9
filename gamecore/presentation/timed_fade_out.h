// TimedFadeOut: after a delay of real time, fades the materials of the MaterialFader on its
// object out through the dissolve property, then deactivates or destroys the object. What the
// ring spawner puts out relies on it for its lifetime.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/render/material.h"

namespace gamecore {

class TimedFadeOut : public engine::Component {
 public:
  static constexpr float kMinimumDelay = 1e-5f;
  static int DissolvePropertyId();

  float delay = 10.0f;     // seconds of real (unscaled) time
  float duration = 1.0f;   // seconds of engine time
  bool deactivate = false;  // true: deactivate at the end; false: destroy

  // Starts the fade-out now, whatever the delay.
  void Play();

 protected:
  // Takes the fader's list of the same object; without a fader it fails.
  void Awake() override;
  // A delay of at least kMinimumDelay starts the fade-out.
  void OnEnable() override;

 private:
  engine::Coroutine FadeRoutine();

  // The fader's own list: materials it captures or releases later are seen here too.
  std::vector<engine::Ref<engine::Material>>* materials_ = nullptr;
};

}  // namespace gamecore

// TimedFadeOut: the wait on real time, the fade on engine time, then the end.
#include "gamecore/presentation/timed_fade_out.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "gamecore/presentation/material_fader.h"

namespace gamecore {

// Runs an object's fade-out as one coroutine: wait, raise the dissolve value from 0 to 1, then
// deactivate or destroy the object. Awake fetches the material list that the coroutine writes to,
// and both OnEnable and Play start that coroutine. Play also goes through the wait when delay is
// above zero.
int TimedFadeOut::DissolvePropertyId() { return MaterialFader::DissolvePropertyId(); }

void TimedFadeOut::Awake() {
  MaterialFader* fader = GetGameObject().GetComponent<MaterialFader>();
  if (fader == nullptr) {
    throw engine::MissingReferenceError("TimedFadeOut on '" + GetGameObject().Name() + "' needs a MaterialFader.");
  }
  materials_ = &fader->Materials();
}

void TimedFadeOut::OnEnable() {
  if (delay >= kMinimumDelay) StartCoroutine(FadeRoutine());
}

void TimedFadeOut::Play() { StartCoroutine(FadeRoutine()); }

engine::Coroutine TimedFadeOut::FadeRoutine() {
  float timer = delay;
  while (timer > 0.0f) {
    co_await engine::NextFrame();
    timer -= engine::Time::UnscaledDeltaTime();
  }
  timer = duration;
  const int id = DissolvePropertyId();
  while (timer > 0.0f) {
    co_await engine::NextFrame();
    timer -= engine::Time::DeltaTime();
    const float ratio = timer / duration;
    // With duration 1 and 0.25 left the value is 0.75. The last frame usually takes timer below
    // zero, and the clamp then makes the value exactly 1.
    const float value = 1.0f - (std::isnan(ratio) ? 1.0f : std::clamp(ratio, 0.0f, 1.0f));
    if (materials_ != nullptr) {
      for (const engine::Ref<engine::Material>& material : *materials_) {
        // A material may be gone by now, so each reference is resolved again every frame.
        if (engine::Material* live = material.Get()) live->SetFloat(id, value);
      }
    }
  }
  if (deactivate) {
    GetGameObject().SetActive(false);
  } else {
    engine::Runtime::Current().Destroy(&GetGameObject());
  }
}

}  // namespace gamecore

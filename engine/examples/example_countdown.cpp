// The example coroutine.
#include "engine/examples/example_countdown.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"

namespace engine::examples {

Event<const std::string&>& ExampleCountdown::Finished() {
  static Event<const std::string&> event("ExampleCountdown::Finished");
  return event;
}

void ExampleCountdown::Start() { countdown_ = StartCoroutine(CountdownRoutine(seconds)); }

void ExampleCountdown::OnDisable() {
  // Disabling alone would let it run on; this component wants it to stop with it.
  StopCoroutine(countdown_);
}

Coroutine ExampleCountdown::CountdownRoutine(int from) {
  for (remaining_ = from; remaining_ > 0; --remaining_) {
    co_await WaitForSeconds(1.0f);
  }
  // A child coroutine, bound to a named local before it is awaited.
  auto fade = FadeRoutine(alpha_, fadeSeconds);
  co_await fade;
  const std::string name = GetGameObject().Name();
  Finished().Raise(name);
}

Coroutine ExampleCountdown::FadeRoutine(float from, float duration) {
  float passed = 0.0f;
  while (passed < duration) {
    co_await NextFrame();
    passed += Time::UnscaledDeltaTime();
    alpha_ = from * (1.0f - std::min(1.0f, passed / duration));
  }
  alpha_ = 0.0f;
}

}  // namespace engine::examples

// The pattern every coroutine follows, shown on a component that counts down and then fades a
// value out.
//
// Rules for writing coroutines:
// - A coroutine is a free function or a member function returning engine::Coroutine. It takes
//   its parameters by value: the frame keeps copies, so nothing it reads can die under it. A
//   member coroutine may use `this` only while its host lives, which the runner guarantees (it
//   stops a host's coroutines when the host is destroyed or its object goes inactive).
// - Never write a coroutine as a capturing lambda: the captures live in the lambda object, not
//   in the frame, and are gone once the lambda is. A non-capturing lambda is allowed but gains
//   nothing over a function.
// - Bind an awaited call's temporaries to named locals first: write
//     auto child = FadeOut(from, seconds);
//     co_await child;
//   not co_await FadeOut(std::string("x"), ...). g++ 12 can destroy a temporary of a co_await
//   full-expression twice. The same holds for a capturing lambda given to WaitUntil or
//   WaitWhile: name it first (auto ready = [flag] { return *flag; }; co_await
//   WaitUntil(ready);); written inline it does not compile. A lambda without captures may be
//   written inline.
// - Waits come from engine/coro/waits.h; its table says which follow the time scale. A wait's
//   clock starts when it is awaited.
// - Re-read Ref handles after every co_await: the objects may have been destroyed meanwhile.
// - A child's exception reaches the awaiting parent as a normal exception; one nobody catches
//   ends the outermost coroutine and is logged once.
// - Start with StartCoroutine(...) and keep the returned handle to stop it or to wait on it
//   from another coroutine (co_await handle).
#pragma once

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"

namespace engine::examples {

class ExampleCountdown : public Component {
 public:
  // Set by the builder before Awake: whole seconds of scaled time to count down.
  int seconds = 3;
  // Set by the builder before Awake: unscaled seconds the fade takes after the countdown.
  float fadeSeconds = 0.5f;

  int Remaining() const { return remaining_; }
  float Alpha() const { return alpha_; }
  bool IsCounting() const { return countdown_.IsRunning(); }

  // Raised once the countdown and its fade are over, with the object's name.
  static Event<const std::string&>& Finished();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  Coroutine CountdownRoutine(int from);
  Coroutine FadeRoutine(float from, float duration);

  CoroutineHandle countdown_;
  int remaining_ = 0;
  float alpha_ = 1.0f;
};

}  // namespace engine::examples

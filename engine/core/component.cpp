// The component base.
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/thread_check.h"
#include "engine/coro/coroutine_scheduler.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (!RequireMainThread("Component::SetEnabled")) return;
  // Setting the value it already has ends here, so the runtime is told of real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is stored before this call, so the runtime sees the new state while it reacts.
  Runtime::Current().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  // gameObject_ is null until GameObject::Attach sets it, so this must not be called from a
  // component's constructor.
  return enabled_ && !destroyed_ && gameObject_->ActiveInHierarchy();
}

std::string Component::Describe() const {
  return gameObject_->Path() + " (" + TypeName() + ")";
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
  // Off the main thread the caller gets a default-made handle and the coroutine is never started.
  if (!RequireMainThread("Component::StartCoroutine")) return {};
  return Runtime::Current().Coroutines().Start(*this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
  if (!RequireMainThread("Component::StopCoroutine")) return;
  Runtime::Current().Coroutines().Stop(*this, handle);
}

void Component::StopAllCoroutines() {
  if (!RequireMainThread("Component::StopAllCoroutines")) return;
  Runtime::Current().Coroutines().StopAll(*this);
}

}  // namespace engine

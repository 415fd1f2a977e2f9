// The shared coroutine runner.
#include "gamecore/foundation/coroutine_runner.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/coro/waits.h"

namespace gamecore {
namespace {

// Keeps one serving runner in a static slot and starts coroutines on it for callers that have no
// component. Awake fills the slot, and the static entry points read it on each call, warning and
// giving up when it is empty. Run goes through StartHandle to RunWrapper, which awaits the routine
// and then reports to the handle. CallAfter goes through the shared pending list to
// DelayedCallRoutine, which removes its own entry after the wait.
engine::Ref<CoroutineRunner>& InstanceSlot() {
  static engine::Ref<CoroutineRunner> instance;
  return instance;
}

// Fills the first "{0}" by plain search rather than CompositeFormat; a null routine reads the same
// as an empty one, so callers may pass nullptr for a missing handle.
std::string WithRoutine(const char* templateText, const engine::Coroutine* routine) {
  std::string text(templateText);
  const std::string routineText =
      (routine == nullptr || routine->IsEmpty()) ? "no routine" : "the routine";
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, routineText);
  return text;
}

}  // namespace

RunHandle& RunHandle::OnComplete(std::function<void()> callback) {
  OnCompleteCallback = std::move(callback);
  return *this;
}

engine::Ref<CoroutineRunner> CoroutineRunner::Instance() { return InstanceSlot(); }

std::vector<std::shared_ptr<DelayedCall>>& CoroutineRunner::PendingCalls() {
  static std::vector<std::shared_ptr<DelayedCall>> calls;
  return calls;
}

void CoroutineRunner::Awake() {
  const engine::Ref<CoroutineRunner>& current = InstanceSlot();
  // A slot whose runner has been destroyed is not alive, so the next runner to awake takes over
  // instead of removing itself.
  if (current.IsAlive() && current.Get() != this) {
    engine::Debug::LogWarning(kSecondRunnerWarning + GetGameObject().Name() + kSecondRunnerWarningEnd,
                              this);
    // Passes the component, not its game object, so whatever else sits on that object stays.
    engine::Runtime::Current().Destroy(this);
    return;
  }
  InstanceSlot() = this;
}

std::shared_ptr<RunHandle> CoroutineRunner::Run(engine::Coroutine routine) {
  return StartHandle(std::make_shared<RunHandle>(std::move(routine)));
}

std::shared_ptr<RunHandle> CoroutineRunner::StartHandle(std::shared_ptr<RunHandle> handle) {
  CoroutineRunner* runner = InstanceSlot().Get();
  if (runner == nullptr) {
    engine::Debug::LogWarning(WithRoutine(kNoRunnerToStart, handle ? &handle->Routine : nullptr));
    return nullptr;
  }
  // Returned before anything starts, so the handle's Coroutine stays unset and IsRunning is false.
  if (handle == nullptr || handle->Routine.IsEmpty()) return handle;
  const engine::CoroutineHandle wrapper = runner->StartCoroutine(RunWrapper(handle));
  // A routine that finished without suspending has already cleared the handle.
  if (wrapper.IsRunning()) handle->Coroutine = wrapper;
  return handle;
}

void CoroutineRunner::Stop(const std::shared_ptr<RunHandle>& handle) {
  CoroutineRunner* runner = InstanceSlot().Get();
  if (runner == nullptr) {
    engine::Debug::LogWarning(WithRoutine(kNoRunnerToStop, handle ? &handle->Routine : nullptr));
    return;
  }
  // Also covers a handle that has finished or was stopped before, which makes a repeated Stop
  // harmless.
  if (handle == nullptr || !handle->Coroutine) return;
  runner->StopCoroutine(*handle->Coroutine);
  // The stopped wrapper never reaches its own ClearCoroutine, so without this the handle would go
  // on reporting IsRunning.
  handle->ClearCoroutine();
}

// Takes the handle by value, so the coroutine shares ownership and the handle outlives a caller
// that drops its copy.
engine::Coroutine CoroutineRunner::RunWrapper(std::shared_ptr<RunHandle> handle) {
  CoroutineRunner* runner = InstanceSlot().Get();
  if (runner == nullptr || handle == nullptr) co_return;
  // The routine is a coroutine of its own, so stopping this wrapper leaves it running.
  const engine::CoroutineHandle routine = runner->StartCoroutine(std::move(handle->Routine));
  co_await routine;
  // Cleared before the callback, so the callback already sees IsRunning as false.
  handle->ClearCoroutine();
  // Read only after the routine has ended, so a callback set through OnComplete while the routine
  // is still running is honoured.
  if (handle->OnCompleteCallback) handle->OnCompleteCallback();
}

void CoroutineRunner::CallAfter(engine::Delegate<void()> action, float seconds) {
  CoroutineRunner* runner = InstanceSlot().Get();
  if (runner == nullptr) {
    engine::Debug::LogWarning(kNoRunnerToCallAfter);
    return;
  }
  if (action.IsEmpty()) return;
  // Looked up by action alone. Scheduling the same action with 5 seconds and, 2 seconds later,
  // with 3 gives one call 5 seconds after the first request, timed by the second; Delay still says
  // 5.
  std::shared_ptr<DelayedCall> entry = FindPendingCall(action);
  if (entry == nullptr) {
    entry = std::make_shared<DelayedCall>();
    entry->Action = action;
    entry->Delay = seconds;
    PendingCalls().push_back(entry);
  }
  if (entry->Routine) {
    // A routine of a runner that is gone is no longer running; stopping it does nothing.
    runner->StopCoroutine(*entry->Routine);
    entry->Routine.reset();
  }
  // The entry must be in the list before this, because the coroutine removes it when it ends.
  const engine::CoroutineHandle routine = runner->StartCoroutine(DelayedCallRoutine(entry, seconds));
  // A call that has already finished reset Routine itself; storing its handle would mark the entry
  // as waiting again.
  if (routine.IsRunning()) entry->Routine = routine;
}

std::shared_ptr<DelayedCall> CoroutineRunner::FindPendingCall(const engine::Delegate<void()>& action) {
  for (const auto& entry : PendingCalls()) {
    if (entry->Action == action) return entry;
  }
  return nullptr;
}

engine::Coroutine CoroutineRunner::DelayedCallRoutine(std::shared_ptr<DelayedCall> entry,
                                                      float seconds) {
  auto wait = engine::WaitForSeconds(seconds);
  co_await wait;
  // An action whose target object was destroyed is not called.
  if (entry->Action && entry->Action.IsTargetAlive()) entry->Action();
  auto& calls = PendingCalls();
  // Matches by pointer, so only this call's entry goes. The local shared_ptr keeps the entry valid
  // for the reset that follows.
  calls.erase(std::remove(calls.begin(), calls.end(), entry), calls.end());
  entry->Routine.reset();
}

void CoroutineRunner::Reset() {
  InstanceSlot().Reset();
  // Drops the list's entries without stopping their coroutines; each of those still holds its own
  // entry.
  PendingCalls().clear();
}

}  // namespace gamecore

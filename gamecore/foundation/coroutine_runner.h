// Runs coroutines and delayed calls for code that is not a component. The first live runner
// serves everyone; a second one warns and removes itself.
//
// Run starts a routine as a coroutine of its own under a small wrapper that calls the handle's
// completion callback when the routine has finished; Stop cancels only the wrapper (the
// routine goes on, the callback never comes). CallAfter keeps at most one waiting call per
// action (delegates compare equal when they call the same function on the same object):
// scheduling the same action again restarts its timer. Delays follow the time scale.
//
// When the serving runner is destroyed its coroutines stop with it: completion callbacks and
// delayed actions never run, and their pending entries stay (a later CallAfter for the same
// action finds the entry and schedules anew). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/events/delegate.h"

namespace gamecore {

class RunHandle {
 public:
  explicit RunHandle(engine::Coroutine routine) : Routine(std::move(routine)) {}

  // Started and not yet finished or stopped.
  bool IsRunning() const { return Coroutine.has_value(); }
  // Sets the callback run after the routine has finished; returns this handle for chaining.
  RunHandle& OnComplete(std::function<void()> callback);
  void ClearCoroutine() { Coroutine.reset(); }

  engine::Coroutine Routine;  // moved into its own coroutine when started
  std::function<void()> OnCompleteCallback;
  std::optional<engine::CoroutineHandle> Coroutine;  // the running wrapper
};

struct DelayedCall {
  engine::Delegate<void()> Action;
  float Delay = 0.0f;  // the seconds given when the entry was made
  std::optional<engine::CoroutineHandle> Routine;  // the waiting coroutine
};

class CoroutineRunner : public engine::Component {
 public:
  static constexpr const char* kSecondRunnerWarning = "CoroutineRunner: a second runner on '";
  static constexpr const char* kSecondRunnerWarningEnd = "' removes itself; the first keeps serving.";
  static constexpr const char* kNoRunnerToStart = "CoroutineRunner: no runner is serving, so {0} was not started.";
  static constexpr const char* kNoRunnerToStop = "CoroutineRunner: no runner is serving, so {0} was not stopped.";
  static constexpr const char* kNoRunnerToCallAfter = "CoroutineRunner: no runner is serving, so a delayed call was dropped.";

  // The serving runner, absent when none.
  static engine::Ref<CoroutineRunner> Instance();
  // Every delayed call that is waiting, in the order they were first scheduled.
  static std::vector<std::shared_ptr<DelayedCall>>& PendingCalls();

  // Starts routine; nullptr (after a warning) when no runner serves. An empty routine gives a
  // handle that never runs.
  static std::shared_ptr<RunHandle> Run(engine::Coroutine routine);
  static std::shared_ptr<RunHandle> StartHandle(std::shared_ptr<RunHandle> handle);
  static void Stop(const std::shared_ptr<RunHandle>& handle);
  // Calls action after seconds of scaled time; again for the same action restarts the timer.
  static void CallAfter(engine::Delegate<void()> action, float seconds);
  static std::shared_ptr<DelayedCall> FindPendingCall(const engine::Delegate<void()>& action);

  static void Reset();

 protected:
  void Awake() override;

 private:
  static engine::Coroutine RunWrapper(std::shared_ptr<RunHandle> handle);
  static engine::Coroutine DelayedCallRoutine(std::shared_ptr<DelayedCall> entry, float seconds);
};

}  // namespace gamecore

// The runner behind Component::StartCoroutine: owns every started coroutine of the runtime in
// start order, polls their waits in the frame's coroutine and end-of-frame steps, and stops a
// host's coroutines when the host goes inactive in the hierarchy or is destroyed.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/coro/coroutine.h"

namespace engine {

class AsyncOperation;
class Component;

namespace coro_detail {

enum class WaitKind {
  None,             // running, or just started
  NextFrame,        // the coroutine step of a later frame
  ScaledSeconds,    // scaled time since the await reaches seconds
  UnscaledSeconds,  // unscaled time likewise
  Until,            // predicate true
  While,            // predicate false
  EndOfFrame,       // the next end-of-frame step
  Async,            // the operation is done
  Coroutine,        // another started coroutine has ended
};

struct Wait {
  WaitKind kind = WaitKind::None;
  std::int64_t startFrame = 0;  // frame in which it was awaited
  float seconds = 0.0f;
  float elapsed = 0.0f;  // time summed over the frames after startFrame
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  std::uint64_t target = 0;       // the awaited coroutine's id
  std::uint64_t readyStep = 0;    // coroutine step from which an ended target's waiter resumes
  std::uint64_t endOfFrameStep = 0;  // end-of-frame step current when awaited
};

// One started coroutine.
struct Task {
  std::uint64_t id = 0;
  Ref<Component> host;
  ObjectId hostId;
  Coroutine root;
  Coroutine::Handle leaf;  // the innermost suspended frame, resumed next
  Wait wait;
  std::exception_ptr wakeError;  // thrown by a wait's predicate; rethrown into the coroutine
  bool running = false;          // on the call stack right now
  bool stopRequested = false;    // asked to stop while running: ends at its next suspension
  bool ended = false;
};

// Called by the waits' awaiters when a coroutine suspends on them.
void SuspendOn(Coroutine::Handle leaf, Wait wait);
// The step counters the awaiters stamp their waits with.
std::uint64_t CurrentEndOfFrameStep();

}  // namespace coro_detail

class CoroutineScheduler {
 public:
  CoroutineScheduler();
  // Destroys every coroutine still held.
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // The current runtime's scheduler.
  static CoroutineScheduler& Current();

  // Starts coroutine on host and runs it to its first suspension. An empty or already started
  // coroutine, or a host whose object is inactive in the hierarchy, logs an error and starts
  // nothing (empty handle).
  CoroutineHandle Start(Component& host, Coroutine coroutine);
  // Stops one coroutine of host (a handle of another host is ignored).
  void Stop(const Component& host, CoroutineHandle handle);
  void StopAll(const Component& host);
  // Stops every coroutine of host because it went inactive or was destroyed.
  void OnHostGone(const Component& host) { StopAll(host); }

  bool IsRunning(CoroutineHandle handle) const;
  // Coroutines started and not yet ended.
  std::size_t RunningCount() const;
  std::size_t RunningCount(const Component& host) const;

  // The frame's coroutine step (after Update) and end-of-frame step.
  void Step();
  void StepEndOfFrame();
  // Destroys every coroutine (runtime teardown).
  void Clear();

  std::uint64_t StepSerial() const { return stepSerial_; }
  std::uint64_t EndOfFrameSerial() const { return endOfFrameSerial_; }

 private:
  bool IsReady(coro_detail::Task& task);
  void Resume(coro_detail::Task& task);
  void StopTask(coro_detail::Task& task);
  void End(coro_detail::Task& task);
  void Compact();

  std::vector<std::unique_ptr<coro_detail::Task>> tasks_;  // start order
  std::unordered_map<std::uint64_t, coro_detail::Task*> live_;
  std::uint64_t nextId_ = 1;
  std::uint64_t stepSerial_ = 0;
  std::uint64_t endOfFrameSerial_ = 0;
  int iterating_ = 0;
  bool dirty_ = false;
};

}  // namespace engine

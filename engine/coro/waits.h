// What a coroutine can co_await, and when the runner resumes it.
//
// | wait                               | time scale | resumes                                                     |
// |------------------------------------|------------|-------------------------------------------------------------|
// | NextFrame()                        | -          | coroutine step of the next frame                            |
// | WaitForSeconds(s)                  | follows    | first coroutine step where scaled time since the await >= s |
// | WaitForSecondsRealtime(s)          | ignores    | the same with unscaled time                                 |
// | WaitUntil(p) / WaitWhile(p)        | -          | first coroutine step, from the next frame, where p is       |
// |                                    |            | true / false                                                |
// | WaitForEndOfFrame()                | -          | this frame's end-of-frame step (the next frame's when       |
// |                                    |            | awaited during that step)                                   |
// | std::shared_ptr<AsyncOperation>    | -          | at once when done or null, else the first coroutine step    |
// |                                    |            | after it is done                                            |
// | Coroutine (a child)                | -          | started inside the await; the parent goes on in the same    |
// |                                    |            | step when the child finishes without suspending             |
// | CoroutineHandle                    | -          | at once when it is not running, else the coroutine step     |
// |                                    |            | after it ends (finished, stopped or host gone)              |
//
// Time waits start their clock when awaited and count the frames after that one, so a wait of
// 0 resumes the next frame. Scaled time is the engine's Time::DeltaTime (time scale 0 holds
// the wait; the maximum delta caps it); unscaled time is Time::UnscaledDeltaTime. Both come
// from the host's injected frame delta, never from a wall clock. The coroutine step runs after
// Update and before LateUpdate; coroutines resume in the order they were started.
//
// A wait on a handle owns nothing and does not receive that coroutine's exception. An
// exception thrown by a WaitUntil/WaitWhile predicate is rethrown into the waiting coroutine.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/time.h"
#include "engine/coro/async_operation.h"
#include "engine/coro/coroutine.h"
#include "engine/coro/coroutine_scheduler.h"

namespace engine {

namespace coro_detail {

// Hands the wait to the runner on suspension and rethrows a predicate's exception on resume.
class WaitAwaiter {
 public:
  explicit WaitAwaiter(Wait wait) : wait_(std::move(wait)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle leaf) {
    task_ = leaf.promise().task;
    // The clock starts at the await, however long ago the wait was made.
    wait_.startFrame = Time::FrameCount();
    if (wait_.kind == WaitKind::EndOfFrame) wait_.endOfFrameStep = CurrentEndOfFrameStep();
    SuspendOn(leaf, std::move(wait_));
  }
  void await_resume() const {
    if (task_ != nullptr && task_->wakeError) {
      std::exception_ptr error = std::exchange(task_->wakeError, nullptr);
      std::rethrow_exception(error);
    }
  }

 private:
  Wait wait_;
  Task* task_ = nullptr;
};

inline Wait MakeWait(WaitKind kind) {
  Wait wait;
  wait.kind = kind;
  wait.startFrame = Time::FrameCount();
  return wait;
}

}  // namespace coro_detail

// co_await NextFrame();
inline coro_detail::WaitAwaiter NextFrame() {
  return coro_detail::WaitAwaiter(coro_detail::MakeWait(coro_detail::WaitKind::NextFrame));
}

// co_await WaitForSeconds(0.5f); scaled game time.
inline coro_detail::WaitAwaiter WaitForSeconds(float seconds) {
  auto wait = coro_detail::MakeWait(coro_detail::WaitKind::ScaledSeconds);
  wait.seconds = seconds;
  return coro_detail::WaitAwaiter(std::move(wait));
}

// co_await WaitForSecondsRealtime(0.5f); unscaled time.
inline coro_detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  auto wait = coro_detail::MakeWait(coro_detail::WaitKind::UnscaledSeconds);
  wait.seconds = seconds;
  return coro_detail::WaitAwaiter(std::move(wait));
}

namespace coro_detail {
inline WaitAwaiter PredicateWait(WaitKind kind, std::function<bool()> predicate) {
  auto wait = MakeWait(kind);
  wait.predicate = std::move(predicate);
  return WaitAwaiter(std::move(wait));
}
}  // namespace coro_detail

// The predicate is a plain function (a lambda without captures) or a named callable:
//   auto ready = [flag] { return *flag; };
//   co_await WaitUntil(ready);
// A capturing lambda written inside the co_await expression would be a temporary of it, which
// g++ 12 destroys twice; such a call does not compile.
template <class F>
  requires(std::is_lvalue_reference_v<F> && std::is_invocable_r_v<bool, F>)
coro_detail::WaitAwaiter WaitUntil(F&& predicate) {
  return coro_detail::PredicateWait(coro_detail::WaitKind::Until, predicate);
}
inline coro_detail::WaitAwaiter WaitUntil(bool (*predicate)()) {
  return coro_detail::PredicateWait(coro_detail::WaitKind::Until, predicate);
}

template <class F>
  requires(std::is_lvalue_reference_v<F> && std::is_invocable_r_v<bool, F>)
coro_detail::WaitAwaiter WaitWhile(F&& predicate) {
  return coro_detail::PredicateWait(coro_detail::WaitKind::While, predicate);
}
inline coro_detail::WaitAwaiter WaitWhile(bool (*predicate)()) {
  return coro_detail::PredicateWait(coro_detail::WaitKind::While, predicate);
}

inline coro_detail::WaitAwaiter WaitForEndOfFrame() {
  return coro_detail::WaitAwaiter(coro_detail::MakeWait(coro_detail::WaitKind::EndOfFrame));
}

namespace coro_detail {

class AsyncAwaiter {
 public:
  explicit AsyncAwaiter(std::shared_ptr<AsyncOperation> operation)
      : operation_(std::move(operation)) {}
  bool await_ready() const noexcept { return operation_ == nullptr || operation_->IsDone(); }
  void await_suspend(Coroutine::Handle leaf) {
    auto wait = MakeWait(WaitKind::Async);
    wait.operation = std::move(operation_);
    SuspendOn(leaf, std::move(wait));
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<AsyncOperation> operation_;
};

class HandleAwaiter {
 public:
  explicit HandleAwaiter(CoroutineHandle handle) : handle_(handle) {}
  bool await_ready() const { return !handle_.IsRunning(); }
  void await_suspend(Coroutine::Handle leaf) {
    auto wait = MakeWait(WaitKind::Coroutine);
    wait.target = handle_.Id();
    SuspendOn(leaf, std::move(wait));
  }
  void await_resume() const noexcept {}

 private:
  CoroutineHandle handle_;
};

}  // namespace coro_detail

// co_await operation; for any operation type (a null one does not wait).
template <class T>
  requires std::derived_from<T, AsyncOperation>
coro_detail::AsyncAwaiter operator co_await(std::shared_ptr<T> operation) {
  return coro_detail::AsyncAwaiter(std::move(operation));
}

// co_await handle; waits for a coroutine started elsewhere to end.
inline coro_detail::HandleAwaiter operator co_await(CoroutineHandle handle) {
  return coro_detail::HandleAwaiter(handle);
}

}  // namespace engine

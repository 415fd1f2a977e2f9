// The coroutine type and its handle.
#include "engine/coro/coroutine.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/coro/coroutine_scheduler.h"

namespace engine {
namespace {
// Counts live coroutine frames across the process and joins an awaited child to its parent. The
// child first runs on the parent's stack, and an exception it leaves uncaught comes out of the
// parent's co_await.
std::atomic<std::size_t>& LiveFrames() {
  static std::atomic<std::size_t> count{0};
  return count;
}
}  // namespace

Coroutine::promise_type::promise_type() { LiveFrames().fetch_add(1, std::memory_order_relaxed); }
Coroutine::promise_type::~promise_type() { LiveFrames().fetch_sub(1, std::memory_order_relaxed); }

std::size_t Coroutine::LiveFrameCount() { return LiveFrames().load(std::memory_order_relaxed); }

bool Coroutine::ChildAwaiter::await_ready() const {
  if (child_.IsEmpty()) return true;  // nothing to run
  if (child_.started_) throw std::logic_error("a coroutine can only be started once");
  return false;
}

bool Coroutine::ChildAwaiter::await_suspend(Handle parent) {
  promise_type& child = child_.handle_.promise();
  // The child takes over the parent's task, so a wait anywhere down the chain is recorded on the
  // one task the runner polls. The parent link is what Resume follows once a child that had
  // suspended finishes.
  child.task = parent.promise().task;
  child.parent = parent;
  child_.started_ = true;
  child_.handle_.resume();
  // Finished already: the parent goes on at once, on this same stack.
  return !child_.handle_.done();
}

void Coroutine::ChildAwaiter::await_resume() const {
  if (child_.IsEmpty()) return;
  if (std::exception_ptr error = child_.handle_.promise().exception) {
    child_.handle_.promise().exception = nullptr;
    std::rethrow_exception(error);
  }
}

bool CoroutineHandle::IsRunning() const {
  if (id_ == 0) return false;
  // With no current runtime the handle simply reads as not running.
  Runtime* runtime = Runtime::TryCurrent();
  return runtime != nullptr && runtime->Coroutines().IsRunning(*this);
}

}  // namespace engine

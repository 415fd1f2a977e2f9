// The engine's coroutine type: lazy C++20 coroutines that a host component's runner drives,
// and the weak handle StartCoroutine returns. The waits they await are in waits.h; the rules
// for writing them are in engine/examples/example_countdown.h.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace coro_detail {
struct Task;
}

// Names a started coroutine. Weak: it owns nothing, stays valid to compare and hash after the
// coroutine ended, and reports whether the coroutine still runs. Awaiting it (co_await handle)
// waits until that coroutine ends for any reason (see waits.h).
class CoroutineHandle {
 public:
  CoroutineHandle() = default;

  // False for the empty handle (nothing was started).
  bool IsValid() const { return id_ != 0; }
  // Started, and not yet finished, stopped or gone with its host.
  bool IsRunning() const;
  std::uint64_t Id() const { return id_; }

  friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
  friend auto operator<=>(CoroutineHandle, CoroutineHandle) = default;

 private:
  friend class CoroutineScheduler;
  explicit CoroutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

struct CoroutineHandleHash {
  std::size_t operator()(CoroutineHandle handle) const noexcept {
    return std::hash<std::uint64_t>{}(handle.Id());
  }
};

// A coroutine body. Calling a coroutine function only makes one; it runs once it is started
// (Component::StartCoroutine) or awaited from another coroutine, and it can be started once.
// Move-only; destroying it destroys its frame (the locals' destructors run).
class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    promise_type();
    ~promise_type();
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;

    Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Always back to whoever resumed it: the awaiting parent's await_suspend or the runner's
    // resume loop, which goes on with the parent without growing the stack.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    coro_detail::Task* task = nullptr;  // the started coroutine this frame runs under
    Handle parent;                      // the coroutine awaiting this one, if any
    std::exception_ptr exception;       // uncaught in this frame
  };

  Coroutine() = default;
  Coroutine(Coroutine&& other) noexcept
      : handle_(std::exchange(other.handle_, {})), started_(std::exchange(other.started_, false)) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
      started_ = std::exchange(other.started_, false);
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Release(); }

  // Holds no body (default-made or moved from).
  bool IsEmpty() const { return !handle_; }
  bool IsStarted() const { return started_; }
  // Ran to its end (normally or by an exception).
  bool IsDone() const { return handle_ && handle_.done(); }

  // Coroutine frames alive in the process; the test fixture checks none outlive a test.
  static std::size_t LiveFrameCount();

  // Awaiting a child coroutine starts it at once, inside the await; when it finishes without
  // suspending the parent goes on in the same step. Its uncaught exception is rethrown here.
  class ChildAwaiter {
   public:
    explicit ChildAwaiter(Coroutine& child) : child_(child) {}
    bool await_ready() const;
    bool await_suspend(Handle parent);
    void await_resume() const;

   private:
    Coroutine& child_;
  };
  ChildAwaiter operator co_await() & { return ChildAwaiter(*this); }
  ChildAwaiter operator co_await() && { return ChildAwaiter(*this); }

 private:
  friend class CoroutineScheduler;
  explicit Coroutine(Handle handle) : handle_(handle) {}
  void Release() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  Handle handle_;
  bool started_ = false;
};

}  // namespace engine

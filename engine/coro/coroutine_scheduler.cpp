// The coroutine runner.
#include "engine/coro/coroutine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/walk_guard.h"
#include "engine/coro/async_operation.h"

namespace engine {

using coro_detail::Task;
using coro_detail::Wait;
using coro_detail::WaitKind;

namespace coro_detail {

// Runs started coroutines as tasks, each a chain of frames with one current wait. Start runs a
// body to its first suspension, where an awaiter calls SuspendOn to store the innermost frame and
// its wait; Step and StepEndOfFrame later poll those waits and call Resume. End destroys the
// frames but leaves the task in tasks_, and Compact erases it once no walk over the list is
// active. live_ indexes the tasks that have not ended and is what handles are looked up in.
void SuspendOn(Coroutine::Handle leaf, Wait wait) {
  Task* task = leaf.promise().task;
  task->leaf = leaf;
  task->wait = std::move(wait);
}

std::uint64_t CurrentEndOfFrameStep() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime != nullptr ? runtime->Coroutines().EndOfFrameSerial() : 0;
}

}  // namespace coro_detail

namespace {
std::string Describe(const Task& task) {
  const Component* host = task.host.Get();
  return "Coroutine of " + (host != nullptr ? host->Describe() : std::string("a destroyed host"));
}
}  // namespace

CoroutineScheduler::CoroutineScheduler() = default;
CoroutineScheduler::~CoroutineScheduler() { Clear(); }

CoroutineScheduler& CoroutineScheduler::Current() { return Runtime::Current().Coroutines(); }

CoroutineHandle CoroutineScheduler::Start(Component& host, Coroutine coroutine) {
  if (coroutine.IsEmpty()) {
    Debug::LogError("StartCoroutine: the coroutine is empty.", &host);
    return {};
  }
  if (coroutine.IsStarted()) {
    Debug::LogError("StartCoroutine: the coroutine has already been started.", &host);
    return {};
  }
  if (!IsAlive(&host)) {
    Debug::LogError("Coroutine couldn't be started because its host has been destroyed.");
    return {};
  }
  if (!host.GetGameObject().ActiveInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                        host.GetGameObject().Name() + "' is inactive!",
                    &host);
    return {};
  }
  auto owned = std::make_unique<Task>();
  Task& task = *owned;
  task.id = nextId_++;
  task.host = Ref<Component>(&host);
  // Stop and StopAll match on this id, so they don't depend on the host reference still resolving.
  task.hostId = host.Id();
  task.root = std::move(coroutine);
  task.root.started_ = true;
  task.root.handle_.promise().task = &task;
  task.leaf = task.root.handle_;
  // Each task has its own heap allocation, so the pointers in live_ and in the promises stay good
  // when a nested Start makes tasks_ grow.
  tasks_.push_back(std::move(owned));
  live_[task.id] = &task;
  // Made before Resume, because the body may finish inside it and the task may then be gone. The
  // caller in that case gets a valid handle that is no longer running.
  const CoroutineHandle handle(task.id);
  Resume(task);
  return handle;
}

void CoroutineScheduler::Stop(const Component& host, CoroutineHandle handle) {
  // Ids start at 1, so the empty handle's 0 is never found.
  auto it = live_.find(handle.Id());
  if (it == live_.end() || it->second->hostId != host.Id()) return;
  StopTask(*it->second);
}

void CoroutineScheduler::StopAll(const Component& host) {
  if (live_.empty()) return;
  {
    WalkGuard guard(iterating_);  // ended tasks leave the list after the walk
    // The size is read again on each pass, so a coroutine that a local's destructor starts on this
    // host during the walk is stopped too.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
      Task& task = *tasks_[i];
      if (!task.ended && task.hostId == host.Id()) StopTask(task);
    }
  }
  Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  return live_.count(handle.Id()) > 0;
}

std::size_t CoroutineScheduler::RunningCount() const { return live_.size(); }

std::size_t CoroutineScheduler::RunningCount(const Component& host) const {
  std::size_t count = 0;
  for (const auto& [id, task] : live_) {
    if (task->hostId == host.Id()) ++count;
  }
  return count;
}

// Destroying a coroutine that is not suspended is undefined behaviour, so a running task is only
// flagged and Resume ends it afterwards.
void CoroutineScheduler::StopTask(Task& task) {
  if (task.ended) return;
  if (task.running) {
    // Its frame is on the stack: it ends when it next suspends.
    task.stopRequested = true;
    return;
  }
  End(task);
}

// Call this at most once per task and step: time waits add the frame's delta on each call.
bool CoroutineScheduler::IsReady(Task& task) {
  Wait& wait = task.wait;
  const std::int64_t frame = Time::FrameCount();
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::NextFrame:
      return wait.startFrame < frame;
    case WaitKind::ScaledSeconds:
    case WaitKind::UnscaledSeconds:
      // The frame of the await adds nothing. A 0.25 s wait made in frame 10 with deltas of 0.1
      // sums to 0.1, 0.2 and 0.3, and is ready in frame 13.
      if (wait.startFrame >= frame) return false;
      // Summed in single precision, like the engine's own clocks, so 3 x 0.1 reaches 0.3.
      wait.elapsed += wait.kind == WaitKind::ScaledSeconds ? Time::DeltaTime()
                                                           : Time::UnscaledDeltaTime();
      return wait.elapsed >= wait.seconds;
    case WaitKind::Until:
    case WaitKind::While: {
      if (wait.startFrame >= frame) return false;
      try {
        const bool value = wait.predicate ? wait.predicate() : true;
        return wait.kind == WaitKind::Until ? value : !value;
      } catch (...) {
        // Reported as ready so that the coroutine is resumed and WaitAwaiter::await_resume can
        // rethrow the error inside it.
        task.wakeError = std::current_exception();
        return true;
      }
    }
    case WaitKind::Async:
      // An operation that completes in the very frame it was awaited still holds its waiter until
      // the next frame.
      return wait.startFrame < frame && (wait.operation == nullptr || wait.operation->IsDone());
    case WaitKind::Coroutine:
      // Zero means the target has not ended yet; End fills in the step.
      return wait.readyStep != 0 && wait.readyStep <= stepSerial_;
  }
  return false;
}

void CoroutineScheduler::Resume(Task& task) {
  task.running = true;
  // Cleared before the body runs, since the next SuspendOn writes the new wait while resume() is
  // still on the stack.
  task.wait = Wait{};
  {
    LogContext context(Describe(task));
    Coroutine::Handle current = task.leaf;
    // Resume the innermost frame; each frame that finishes hands over to its parent here, in a
    // loop, so a long chain of finishing children never deepens the stack.
    while (true) {
      current.resume();
      // Not done means that the chain suspended again, and SuspendOn has already stored the new
      // leaf.
      if (!current.done()) break;
      Coroutine::Handle parent = current.promise().parent;
      if (!parent) break;
      task.leaf = parent;
      // Resuming the parent runs its ChildAwaiter::await_resume, which is where the finished
      // child's exception is rethrown.
      current = parent;
    }
  }
  task.running = false;
  if (task.root.IsDone()) {
    // No frame awaits the root, so an exception that got this far is logged here.
    if (std::exception_ptr error = task.root.handle_.promise().exception) {
      task.root.handle_.promise().exception = nullptr;
      LogContext context(Describe(task));
      Debug::LogException(error, task.host.Get());
    }
    End(task);
  } else if (task.stopRequested || !task.host.IsAlive()) {
    End(task);
  }
}

void CoroutineScheduler::End(Task& task) {
  if (task.ended) return;
  // Set before anything else, so that a destructor which stops this coroutine again finds it
  // already ended.
  task.ended = true;
  live_.erase(task.id);
  dirty_ = true;
  // Waiters on this one resume in the coroutine step after this moment.
  for (auto& other : tasks_) {
    if (!other->ended && other->wait.kind == WaitKind::Coroutine && other->wait.target == task.id &&
        other->wait.readyStep == 0) {
      // If the target ends during step 7, its waiter becomes ready in step 8, wherever the two
      // stand in the list.
      other->wait.readyStep = stepSerial_ + 1;
    }
  }
  // The task is settled before its frames go. A local's destructor may call StopAll, whose Compact
  // can free this task when no walk is active, so nothing may use the task after that.
  task.wait = Wait{};
  task.leaf = {};
  // Destroying the frames runs the locals' destructors, which may start or stop coroutines.
  Coroutine frames = std::move(task.root);
  (void)frames;
}

void CoroutineScheduler::Step() {
  ++stepSerial_;
  {
    WalkGuard guard(iterating_);  // ended tasks leave the list after the walk
    // Fixed up front: coroutines started during this step have already run to their first
    // suspension and are first polled in the next one.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
      Task& task = *tasks_[i];
      if (task.ended || task.running) continue;
      // Started during its host's teardown (OnDestroy): it goes with the host.
      if (!task.host.IsAlive()) {
        End(task);
        continue;
      }
      // IsReady may run a predicate that stops this coroutine, hence the second look at ended.
      if (IsReady(task) && !task.ended) Resume(task);
    }
  }
  Compact();
}

void CoroutineScheduler::StepEndOfFrame() {
  // Raised before the walk. A wait stamped 4 resumes in step 5, while one made during step 5 is
  // stamped 5 and holds until step 6.
  ++endOfFrameSerial_;
  {
    WalkGuard guard(iterating_);  // ended tasks leave the list after the walk
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
      Task& task = *tasks_[i];
      if (task.ended || task.running || task.wait.kind != WaitKind::EndOfFrame) continue;
      if (task.wait.endOfFrameStep < endOfFrameSerial_) Resume(task);
    }
  }
  Compact();
}

void CoroutineScheduler::Clear() {
  {
    WalkGuard guard(iterating_);  // ended tasks leave the list after the walk
    // Reading the size each time also catches coroutines started by destructors during the walk.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
      if (!tasks_[i]->ended && !tasks_[i]->running) End(*tasks_[i]);
    }
  }
  Compact();
}

void CoroutineScheduler::Compact() {
  // Erasing would shift the indexes of a walk in progress. dirty_ stays set when this returns
  // early, so a later call does the removal.
  if (!dirty_ || iterating_ > 0) return;
  // Removing can run no user code: the frames were destroyed when the tasks ended.
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                              [](const std::unique_ptr<Task>& t) { return t->ended && !t->running; }),
               tasks_.end());
  dirty_ = false;
}

}  // namespace engine

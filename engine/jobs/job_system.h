// The engine's job system: parallel-for jobs over a count of indices, cut into batches that
// worker threads take one at a time. A job is scheduled from the main thread and completed
// (waited for) there; until then its body runs on workers while the main thread goes on.
//
// Modes: Threaded runs jobs on the back-end's workers at once; Inline (for tests) keeps a
// scheduled job until it is completed and then runs every batch in order on the caller.
// Back-ends: oneTBB in the normal build; a plain std::thread pool when the build defines
// TW_JOBS_PLAIN_THREADS (the ThreadSanitizer build, since the system oneTBB is not
// instrumented). Both cut the same batches.
//
// The runtime completes every outstanding job before it frees a destroyed object, so a body
// never reads a freed one. Scheduling, completing and the mode are main-thread calls.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct Job;
}

// A scheduled job. Copies name the same job; a default handle names none.
class JobHandle {
 public:
  JobHandle() = default;

  bool IsValid() const { return job_ != nullptr; }
  // True once every batch has run; a default handle counts as completed. An inline job is
  // not completed until Complete runs it.
  bool IsCompleted() const;
  // Runs the job to its end (inline) or waits for it, helping with its batches. An exception
  // a body threw is rethrown here, once. Main thread.
  void Complete();

 private:
  friend class JobSystem;
  explicit JobHandle(std::shared_ptr<detail::Job> job) : job_(std::move(job)) {}
  std::shared_ptr<detail::Job> job_;
};

// One step of a phased job: a parallel-for whose count is asked when the step starts, so that
// it can depend on what the steps before it wrote.
struct JobPhase {
  // The step's index count: the first step's when the job is scheduled (on the main thread),
  // every later one's on the thread that ran the previous step's last batch.
  std::function<std::size_t()> count;
  std::size_t batchSize = 1;
  std::function<void(std::size_t)> body;
};

class JobSystem {
 public:
  enum class Mode { Threaded, Inline };

  // Schedules body(i) for every i in [0, count), batchSize indices per batch (a batch size of
  // 0 counts as 1). Indices of one batch run in order on one thread; batches run in any order
  // and at once. An empty count gives a completed job.
  static JobHandle ScheduleParallelFor(std::size_t count, std::size_t batchSize,
                                       std::function<void(std::size_t)> body);

  // Schedules the steps as one job: step k + 1's batches start once every batch of step k has
  // run, and see its writes. Within a step, batches run as ScheduleParallelFor's do. width is
  // the most threads the job asks for (0: Concurrency()). A step's count that throws ends the
  // job there (the exception comes out of Complete); a body's exception ends its batch only.
  static JobHandle SchedulePhases(std::vector<JobPhase> phases, std::size_t width = 0);

  // Completes every job scheduled and not yet completed, oldest first. Exceptions of their
  // bodies are logged, not rethrown.
  static void CompleteAll();
  // True while a scheduled job has not been completed.
  static bool HasOutstanding();

  static void SetMode(Mode mode);
  static Mode GetMode();
  // Threads that may run batches at once (the workers, and the main thread while it waits).
  static std::size_t Concurrency();
  // "tbb" or "threads".
  static const char* BackendName();

  // Completes every outstanding job and returns to Threaded mode.
  static void Reset();
};

}  // namespace engine

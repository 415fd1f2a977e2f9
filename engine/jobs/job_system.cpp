// The job system's shared part: batches, completion, the inline mode and the list of
// outstanding jobs. The back-end files start and wait for threaded jobs.
#include "engine/jobs/job_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/jobs/job_backend.h"

namespace engine {
namespace detail {

void Job::RunBatch(std::size_t batch) {
  const std::size_t begin = batch * batchSize;
  const std::size_t end = std::min(count, begin + batchSize);
  try {
    for (std::size_t i = begin; i < end; ++i) body(i);
  } catch (...) {
    std::lock_guard lock(mutex);
    if (!error) error = std::current_exception();
  }
}

bool Job::RunClaimedBatches() {
  bool ran = false;
  for (;;) {
    const std::size_t batch = nextBatch.fetch_add(1, std::memory_order_relaxed);
    if (batch >= batchCount) return ran;
    RunBatch(batch);
    ran = true;
    FinishBatch();
  }
}

void Job::FinishBatch() {
  // acq_rel: the last batch's finisher sees every other batch's writes before it wakes the
  // waiters, who then see them through the mutex.
  if (finishedBatches.fetch_add(1, std::memory_order_acq_rel) + 1 == batchCount) {
    std::lock_guard lock(mutex);
    done = true;
    finished.notify_all();
  }
}

bool Job::IsDone() {
  std::lock_guard lock(mutex);
  return done;
}

void Job::WaitDone() {
  std::unique_lock lock(mutex);
  finished.wait(lock, [this] { return done; });
}

}  // namespace detail

namespace {

struct State {
  JobSystem::Mode mode = JobSystem::Mode::Threaded;
  std::vector<std::shared_ptr<detail::Job>> outstanding;  // scheduled, not completed; oldest first
};

State& S() {
  static State state;
  return state;
}

// Runs or waits for the job once; returns its exception if nobody took it yet.
std::exception_ptr CompleteJob(detail::Job& job) {
  if (!job.completed) {
    if (job.inlineMode) {
      job.RunClaimedBatches();
      job.WaitDone();
    } else {
      detail::BackendWait(job);
    }
    job.completed = true;
    auto& list = S().outstanding;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::shared_ptr<detail::Job>& j) { return j.get() == &job; }),
               list.end());
  }
  std::lock_guard lock(job.mutex);
  if (job.error && !job.errorTaken) {
    job.errorTaken = true;
    return job.error;
  }
  return nullptr;
}

}  // namespace

bool JobHandle::IsCompleted() const {
  if (job_ == nullptr) return true;
  if (job_->inlineMode) return job_->completed;
  return job_->IsDone();
}

void JobHandle::Complete() {
  if (job_ == nullptr) return;
  if (std::exception_ptr error = CompleteJob(*job_)) std::rethrow_exception(error);
}

JobHandle JobSystem::ScheduleParallelFor(std::size_t count, std::size_t batchSize,
                                         std::function<void(std::size_t)> body) {
  auto job = std::make_shared<detail::Job>();
  job->count = count;
  job->batchSize = std::max<std::size_t>(1, batchSize);
  job->batchCount = (count + job->batchSize - 1) / job->batchSize;
  job->body = std::move(body);
  job->inlineMode = S().mode == Mode::Inline;
  if (job->batchCount == 0) {
    job->done = true;
    job->completed = true;
    return JobHandle(std::move(job));
  }
  S().outstanding.push_back(job);
  if (!job->inlineMode) detail::BackendLaunch(job);
  return JobHandle(std::move(job));
}

void JobSystem::CompleteAll() {
  while (!S().outstanding.empty()) {
    const std::shared_ptr<detail::Job> job = S().outstanding.front();
    if (std::exception_ptr error = CompleteJob(*job)) Debug::LogException(error);
  }
}

bool JobSystem::HasOutstanding() { return !S().outstanding.empty(); }

void JobSystem::SetMode(Mode mode) { S().mode = mode; }
JobSystem::Mode JobSystem::GetMode() { return S().mode; }
std::size_t JobSystem::Concurrency() { return detail::BackendConcurrency(); }
const char* JobSystem::BackendName() { return detail::BackendName(); }

void JobSystem::Reset() {
  CompleteAll();
  S().mode = Mode::Threaded;
}

}  // namespace engine

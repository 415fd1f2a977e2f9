// The job system's shared part: batches, completion, the inline mode and the list of
// outstanding jobs. The back-end files start and wait for threaded jobs.
#include "engine/jobs/job_system.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/jobs/job_backend.h"

namespace engine {
namespace detail {

namespace {

constexpr std::uint64_t kBatchMask = 0xFFFFFFFFu;
// Batches of one step stay below this, so that claims past a step's end cannot reach the
// step bits.
constexpr std::size_t kMaxBatches = std::size_t{1} << 31;

}  // namespace

void Job::KeepError() {
  std::lock_guard lock(mutex);
  if (!error) error = std::current_exception();
}

bool Job::StartPhase(std::size_t first) {
  for (std::size_t phase = first; phase < phases.size(); ++phase) {
    std::size_t n = 0;
    try {
      n = phases[phase].count ? phases[phase].count() : 0;
    } catch (...) {
      KeepError();
      break;
    }
    if (n == 0) continue;
    Step& step = steps[phase];
    step.count = n;
    step.batchSize = std::max<std::size_t>(1, phases[phase].batchSize);
    if ((n + step.batchSize - 1) / step.batchSize >= kMaxBatches) step.batchSize = n / (kMaxBatches - 1) + 1;
    step.batchCount = (n + step.batchSize - 1) / step.batchSize;
    finishedBatches.store(0, std::memory_order_relaxed);
    // release: a thread claiming from the step sees its count and the steps before it.
    claim.store(static_cast<std::uint64_t>(phase) << 32, std::memory_order_release);
    return true;
  }
  claim.store(static_cast<std::uint64_t>(phases.size()) << 32, std::memory_order_release);
  std::lock_guard lock(mutex);
  done.store(true, std::memory_order_release);
  finished.notify_all();
  return false;
}

void Job::RunBatch(std::size_t phase, std::size_t batch) {
  const Step& step = steps[phase];
  const std::size_t begin = batch * step.batchSize;
  const std::size_t end = std::min(step.count, begin + step.batchSize);
  const std::function<void(std::size_t)>& body = phases[phase].body;
  try {
    for (std::size_t i = begin; i < end; ++i) body(i);
  } catch (...) {
    KeepError();
  }
}

bool Job::RunClaimedBatches() {
  bool ran = false;
  for (;;) {
    const std::uint64_t claimed = claim.fetch_add(1, std::memory_order_acq_rel);
    const auto phase = static_cast<std::size_t>(claimed >> 32);
    const auto batch = static_cast<std::size_t>(claimed & kBatchMask);
    if (phase >= phases.size()) return ran;
    if (batch < steps[phase].batchCount) {
      RunBatch(phase, batch);
      ran = true;
      FinishBatch(phase);
      continue;
    }
    // Every batch of the step is taken: the job is over after the last step, else the next
    // step starts once the step's running batches finish.
    if (phase + 1 >= phases.size()) return ran;
    while (claim.load(std::memory_order_acquire) >> 32 == phase) std::this_thread::yield();
  }
}

void Job::FinishBatch(std::size_t phase) {
  // acq_rel: the step's last finisher sees every other batch's writes before it starts the
  // next step or wakes the waiters, who then see them through claim or the mutex.
  if (finishedBatches.fetch_add(1, std::memory_order_acq_rel) + 1 == steps[phase].batchCount) StartPhase(phase + 1);
}

bool Job::IsDone() { return done.load(std::memory_order_acquire); }

void Job::WaitDone() {
  // About the time a sleeping thread takes to be woken on a shared machine; a job whose last
  // batches run longer is waited for asleep.
  constexpr auto kSpin = std::chrono::microseconds(200);
  const auto until = std::chrono::steady_clock::now() + kSpin;
  for (std::size_t round = 1; !IsDone(); ++round) {
    if (round % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
    std::this_thread::yield();
  }
  std::unique_lock lock(mutex);
  finished.wait(lock, [this] { return IsDone(); });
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
  std::vector<JobPhase> phases(1);
  phases[0].count = [count] { return count; };
  phases[0].batchSize = batchSize;
  phases[0].body = std::move(body);
  // One runner per batch at most.
  const std::size_t size = std::max<std::size_t>(1, batchSize);
  return SchedulePhases(std::move(phases), std::max<std::size_t>(1, (count + size - 1) / size));
}

JobHandle JobSystem::SchedulePhases(std::vector<JobPhase> phases, std::size_t width) {
  auto job = std::make_shared<detail::Job>();
  job->phases = std::move(phases);
  job->steps.resize(job->phases.size());
  job->inlineMode = S().mode == Mode::Inline;
  // A first count that throws ends the job at once; Complete rethrows it.
  const bool started = job->StartPhase(0);
  if (!started && !job->error) {
    job->completed = true;
    return JobHandle(std::move(job));
  }
  const std::size_t most = detail::BackendConcurrency();
  job->width = started ? (width == 0 ? most : std::min(width, most)) : 0;
  S().outstanding.push_back(job);
  if (!job->inlineMode && job->width > 0) detail::BackendLaunch(job);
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

// The oneTBB back-end: a job is enqueued into one task arena, where as many tasks as the job's
// width (at most one per thread, for a plain job one per batch) claim and run batches; the
// waiting main thread claims batches too.
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>

#include "engine/jobs/job_backend.h"

namespace engine::detail {
namespace {

tbb::task_arena& Arena() {
  static tbb::task_arena arena;
  return arena;
}

}  // namespace

void BackendLaunch(const std::shared_ptr<Job>& job) {
  const std::size_t runners = job->width;
  Arena().enqueue([job, runners] {
    tbb::parallel_for(std::size_t{0}, runners, [&job](std::size_t) { job->RunClaimedBatches(); });
  });
}

void BackendWait(Job& job) {
  job.RunClaimedBatches();
  job.WaitDone();
}

std::size_t BackendConcurrency() {
  return static_cast<std::size_t>(std::max(1, Arena().max_concurrency()));
}

const char* BackendName() { return "tbb"; }

}  // namespace engine::detail

// The inside of a job and the back-end interface both job back-ends implement.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace engine::detail {

struct Job {
  std::size_t count = 0;
  std::size_t batchSize = 1;
  std::size_t batchCount = 0;
  std::function<void(std::size_t)> body;
  bool inlineMode = false;

  std::atomic<std::size_t> nextBatch{0};      // the next batch a thread may claim
  std::atomic<std::size_t> finishedBatches{0};
  std::mutex mutex;                           // guards done, error and the wake-up
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr error;
  bool errorTaken = false;
  bool completed = false;  // Complete has run (main thread)

  // Runs one batch's indices in order; the first exception is kept.
  void RunBatch(std::size_t batch);
  // Claims and runs batches until none is left; returns whether this call ran any.
  bool RunClaimedBatches();
  // Marks one batch finished; the last one wakes the waiters.
  void FinishBatch();
  bool IsDone();
  void WaitDone();
};

// Starts a threaded job's batches on the back-end's workers.
void BackendLaunch(const std::shared_ptr<Job>& job);
// Waits for a threaded job, helping with its batches where the back-end lets the caller.
void BackendWait(Job& job);
std::size_t BackendConcurrency();
const char* BackendName();

}  // namespace engine::detail

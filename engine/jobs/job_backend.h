// The inside of a job and the back-end interface both job back-ends implement.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/jobs/job_system.h"

namespace engine::detail {

struct Job {
  // A step's count, batch size and batch count, written once before the step is published in
  // claim and read after it.
  struct Step {
    std::size_t count = 0;
    std::size_t batchSize = 1;
    std::size_t batchCount = 0;
  };

  // The steps; a plain parallel-for is a job of one.
  std::vector<JobPhase> phases;
  std::vector<Step> steps;
  std::size_t width = 0;  // threads the back-end starts for the job
  bool inlineMode = false;

  // The step in the high 32 bits, the next batch of it a thread may claim in the low ones; the
  // step number equals the number of steps once the job is over.
  std::atomic<std::uint64_t> claim{0};
  std::atomic<std::size_t> finishedBatches{0};  // of the current step
  std::mutex mutex;                           // guards error and the wake-up
  std::condition_variable finished;
  // Every step has run; set (with release) while the mutex is held, so that a waiter on
  // finished cannot miss it, and read without it.
  std::atomic<bool> done{false};
  std::exception_ptr error;
  bool errorTaken = false;
  bool completed = false;  // Complete has run (main thread)

  // Starts step first or the first later one with batches (asking their counts); past the
  // last step the job is done and the waiters are woken. False when the job ended.
  bool StartPhase(std::size_t first);
  // Runs one batch's indices in order; the first exception is kept.
  void RunBatch(std::size_t phase, std::size_t batch);
  // Claims and runs batches until none is left in the job (between steps it waits for the
  // step's last batches); returns whether this call ran any.
  bool RunClaimedBatches();
  // Marks one batch of the step finished; the last one starts the next step.
  void FinishBatch(std::size_t phase);
  void KeepError();
  bool IsDone();
  // Waits for done: a short spin first (a waiting reader gets the job's end without a
  // sleeping thread's wake-up), then on the condition variable.
  void WaitDone();
};

// Starts a threaded job's batches on the back-end's workers.
void BackendLaunch(const std::shared_ptr<Job>& job);
// Waits for a threaded job, helping with its batches where the back-end lets the caller.
void BackendWait(Job& job);
std::size_t BackendConcurrency();
const char* BackendName();

}  // namespace engine::detail

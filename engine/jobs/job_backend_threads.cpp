// The plain-thread back-end (the ThreadSanitizer build): a fixed pool of std::threads and a
// mutex-guarded queue of run tickets, one per thread that may help with a job (the job's width:
// at most one per thread, for a plain job one per batch). A worker takes a ticket and claims
// batches until none is left; the waiting main thread claims batches too. The pool starts with
// the first job and is joined at exit.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/jobs/job_backend.h"

namespace engine::detail {
namespace {

class Pool {
 public:
  Pool() {
    const unsigned hardware = std::thread::hardware_concurrency();
    // At least two workers, so two batches of one job can always run at once.
    const std::size_t workers = std::max<std::size_t>(2, hardware > 1 ? hardware - 1 : 1);
    for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Run(); });
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  void Push(const std::shared_ptr<Job>& job, std::size_t tickets) {
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < tickets; ++i) queue_.push_back(job);
    }
    wake_.notify_all();
  }
  std::size_t Size() const { return threads_.size(); }

 private:
  void Run() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      job->RunClaimedBatches();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void BackendLaunch(const std::shared_ptr<Job>& job) {
  ThePool().Push(job, std::min<std::size_t>(job->width, ThePool().Size()));
}

void BackendWait(Job& job) {
  job.RunClaimedBatches();
  job.WaitDone();
}

std::size_t BackendConcurrency() { return ThePool().Size() + 1; }

const char* BackendName() { return "threads"; }

}  // namespace engine::detail

// A first-in first-out queue that any number of threads push to and pop from at once.
//
// Back-ends, chosen at configure time like the job system's: oneTBB's concurrent queue in the
// normal build; a std::deque under one mutex when the build defines TW_JOBS_PLAIN_THREADS (the
// ThreadSanitizer build, since the system oneTBB is not instrumented and its lock-free queue
// reads as races there). Both hand out items in push order.
#pragma once

#include <cstddef>
#include <utility>

#if defined(TW_JOBS_PLAIN_THREADS)
#include <deque>
#include <mutex>
#else
#include <tbb/concurrent_queue.h>
#endif

namespace engine {

template <class T>
class ConcurrentQueue {
 public:
  ConcurrentQueue() = default;
  ConcurrentQueue(const ConcurrentQueue&) = delete;
  ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

  void push(T item) {
#if defined(TW_JOBS_PLAIN_THREADS)
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
#else
    queue_.push(std::move(item));
#endif
  }

  // Moves the oldest item into out; false (out untouched) when the queue is empty.
  bool try_pop(T& out) {
#if defined(TW_JOBS_PLAIN_THREADS)
    std::lock_guard lock(mutex_);
    if (items_.empty()) return false;
    out = std::move(items_.front());
    items_.pop_front();
    return true;
#else
    return queue_.try_pop(out);
#endif
  }

  // A snapshot: another thread may push or pop right after it is taken.
  bool empty() const {
#if defined(TW_JOBS_PLAIN_THREADS)
    std::lock_guard lock(mutex_);
    return items_.empty();
#else
    return queue_.empty();
#endif
  }

  // Also a snapshot, as exact as the back-end allows while others push and pop.
  std::size_t unsafe_size() const {
#if defined(TW_JOBS_PLAIN_THREADS)
    std::lock_guard lock(mutex_);
    return items_.size();
#else
    return queue_.unsafe_size();
#endif
  }

 private:
#if defined(TW_JOBS_PLAIN_THREADS)
  mutable std::mutex mutex_;
  std::deque<T> items_;
#else
  tbb::concurrent_queue<T> queue_;
#endif
};

}  // namespace engine

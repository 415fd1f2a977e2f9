// The base of every operation that finishes over frames (scene loads and unloads, asset
// loads): done flag, progress, completion callbacks. Coroutines await it with
// co_await operation (a std::shared_ptr to it); see waits.h.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  AsyncOperation() = default;
  virtual ~AsyncOperation();
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  bool IsDone() const { return done_; }
  // From 0 up to below 1 while it runs; exactly 1 once done.
  float Progress() const { return progress_; }

  // Called once when the operation completes, in the order added; at once when it is already
  // done. A callback's exception is logged and the others still run.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  // Producer side. Progress never goes down and stays below 1 until Complete.
  void SetProgress(float progress);
  // Marks it done with progress 1 and runs the completion callbacks (once; later calls do
  // nothing).
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine

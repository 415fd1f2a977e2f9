// Operations that finish over frames.
#include "engine/coro/async_operation.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Completion is a one-way switch: callbacks queue up until Complete sets the done flag, and ones
// added later run directly inside OnCompleted.
AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  if (!done_) {
    completed_.push_back(std::move(callback));
    return;
  }
  try {
    callback(*this);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

void AsyncOperation::SetProgress(float progress) {
  if (done_) return;
  // From 0.5, a report of 0.3 keeps 0.5 and a report of 1.0 gives 0.999.
  progress_ = std::clamp(std::max(progress_, progress), 0.0f, 0.999f);
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  // Moved out before the walk; with done_ already set, a callback added by another callback runs
  // at once and never touches this list.
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& callback : callbacks) {
    try {
      callback(*this);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

}  // namespace engine

// Main-thread bookkeeping.
#include "engine/core/thread_check.h"

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {
// Remembers one thread id, taken from the first caller or from SetMainThreadToCurrent, and
// compares callers with it. The id is atomic because one thread may replace it while others are
// asking.
std::atomic<std::thread::id>& MainId() {
  static std::atomic<std::thread::id> id{std::this_thread::get_id()};
  return id;
}
}  // namespace

bool IsMainThread() { return MainId().load() == std::this_thread::get_id(); }
void SetMainThreadToCurrent() { MainId().store(std::this_thread::get_id()); }

// Only reports the misuse; the caller has to return by itself on false.
bool RequireMainThread(const char* operation) {
  if (IsMainThread()) return true;
  Debug::LogError(std::string(operation) + " can only be called from the main thread.");
  return false;
}

}  // namespace engine

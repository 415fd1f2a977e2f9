// The launcher stand-in's entries.
#include "sdk/keel/launcher_identity.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace {

// Three identity entries hand out answers kept in one process-wide record and count their own
// calls, whatever the order they come in. Further entries let tests replace the answers, read the
// counts and restore the defaults, all under the record's mutex.
struct State {
  std::mutex mutex;
  std::int32_t initResult = 1;
  std::int32_t userId = 1;
  std::optional<std::string> userName = std::string("player");
  std::int32_t initCalls = 0;
  std::int32_t idCalls = 0;
  std::int32_t nameCalls = 0;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

extern "C" {

std::int32_t init(std::int32_t /*argument*/) {
  std::lock_guard lock(TheState().mutex);
  ++TheState().initCalls;
  return TheState().initResult;
}

std::int32_t getUserID() {
  std::lock_guard lock(TheState().mutex);
  ++TheState().idCalls;
  return TheState().userId;
}

const char* getUsernameAsString() {
  std::lock_guard lock(TheState().mutex);
  ++TheState().nameCalls;
  // The pointer leads into the stored string, so it holds just until the answers are set again or
  // reset; the lock is released on return.
  return TheState().userName ? TheState().userName->c_str() : nullptr;
}

void twsdk_keel_set_answers(std::int32_t initResult, std::int32_t userId, const char* userName) {
  std::lock_guard lock(TheState().mutex);
  TheState().initResult = initResult;
  TheState().userId = userId;
  // The text is copied, so the argument may be freed afterwards. The counters keep their values.
  TheState().userName = userName != nullptr ? std::optional<std::string>(userName) : std::nullopt;
}

std::int32_t twsdk_keel_call_count(const char* entry) {
  std::lock_guard lock(TheState().mutex);
  if (std::strcmp(entry, "init") == 0) return TheState().initCalls;
  if (std::strcmp(entry, "getUserID") == 0) return TheState().idCalls;
  if (std::strcmp(entry, "getUsernameAsString") == 0) return TheState().nameCalls;
  return 0;
}

void twsdk_keel_reset() {
  std::lock_guard lock(TheState().mutex);
  // Fields are assigned one by one because the mutex, held here, cannot be replaced along with
  // them.
  State& s = TheState();
  s.initResult = 1;
  s.userId = 1;
  s.userName = std::string("player");
  s.initCalls = s.idCalls = s.nameCalls = 0;
}
}

// The Discord stand-in.
#include "sdk/discord/core.h"

#include <algorithm>

namespace discord {
namespace {

// Imitates the Discord SDK in memory, with outcomes chosen by Options and a record of the calls
// made. Environment holds the process-wide options, the attempt count and the last core;
// Core::Create reads the options and reports back to it. Callbacks wait in a core's pending_ queue
// until RunCallbacks runs them.
struct EnvironmentState {
  std::mutex mutex;
  Options options;
  std::shared_ptr<Core> lastCore;
  int attempts = 0;
};

EnvironmentState& Env() {
  static EnvironmentState state;
  return state;
}

}  // namespace

void Environment::Configure(Options options) {
  std::lock_guard lock(Env().mutex);
  Env().options = std::move(options);
}

Options Environment::Current() {
  std::lock_guard lock(Env().mutex);
  return Env().options;
}

std::shared_ptr<Core> Environment::LastCore() {
  std::lock_guard lock(Env().mutex);
  return Env().lastCore;
}

int Environment::CreateAttempts() {
  std::lock_guard lock(Env().mutex);
  return Env().attempts;
}

// Drops only the environment's own reference to the last core, so a core held elsewhere lives on
// with the options it was created with.
void Environment::Reset() {
  std::lock_guard lock(Env().mutex);
  Env().options = Options{};
  Env().lastCore.reset();
  Env().attempts = 0;
}

void Environment::Created(std::shared_ptr<Core> core) {
  std::lock_guard lock(Env().mutex);
  Env().lastCore = std::move(core);
}

void Environment::Attempted() {
  std::lock_guard lock(Env().mutex);
  ++Env().attempts;
}

std::shared_ptr<Core> Core::Create(std::int64_t clientId, std::uint64_t flags) {
  // Counted before the mode is looked at, so attempts that throw are included. Each Environment
  // call takes and releases the mutex by itself; holding it across them would deadlock.
  Environment::Attempted();
  const Options options = Environment::Current();
  if (options.mode == Mode::LibraryMissing) throw LibraryLoadError("the Discord library could not be loaded");
  if (options.mode == Mode::CreationFails) throw ResultError(options.creationResult);
  std::shared_ptr<Core> core(new Core(clientId, options));
  core->Record("Create:" + std::to_string(clientId) + ":" + std::to_string(flags));
  Environment::Created(core);
  return core;
}

Core::Core(std::int64_t clientId, Options options) : clientId_(clientId), options_(std::move(options)) {}

void Core::Record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<std::string> Core::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int Core::CallCount(const std::string& call) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

std::vector<Activity> Core::Activities() const {
  std::lock_guard lock(mutex_);
  return activityLog_;
}

Result Core::RunCallbacks() {
  Record("RunCallbacks");
  ++runs_;
  if (disposed_) return Result::InternalError;
  // With failRunFrom at 3, runs 1 and 2 succeed and run 3 and later ones fail. A failed run is
  // still recorded and counted, and leaves the queued work in place.
  if (options_.failRunFrom > 0 && runs_ >= options_.failRunFrom) return Result::InternalError;
  std::vector<std::function<void()>> due;
  // The queue is emptied before the work runs, so a callback that queues more work adds it for the
  // next run and does not disturb this loop.
  due.swap(pending_);
  if (options_.currentUserAtRun > 0 && runs_ == options_.currentUserAtRun) SimulateCurrentUserUpdate();
  // A user update simulated for this run was queued after the swap. It is moved behind the older
  // work, so it is delivered in the same run.
  for (auto& work : pending_) due.push_back(std::move(work));
  pending_.clear();
  for (auto& work : due) work();
  return Result::Ok;
}

void Core::Dispose() {
  Record("Dispose");
  disposed_ = true;
}

void Core::SimulateCurrentUserUpdate() {
  // The handlers are read when the work runs, so one subscribed after the update was queued is
  // still called.
  pending_.push_back([this] {
    for (auto& handler : users_.handlers_) handler();
  });
}

void UserManager::SubscribeCurrentUserUpdate(std::function<void()> handler) {
  core_.Record("SubscribeCurrentUserUpdate");
  handlers_.push_back(std::move(handler));
}

Result UserManager::GetCurrentUser(User* user) {
  core_.Record("GetCurrentUser");
  if (user != nullptr) *user = core_.options_.user;
  return Result::Ok;
}

void ActivityManager::UpdateActivity(const Activity& activity, std::function<void(Result)> callback) {
  core_.Record("UpdateActivity");
  {
    // Record locks the same mutex, so this lock is taken after it has returned. The activity is
    // logged at once, while its callback waits for the next successful run.
    std::lock_guard lock(core_.mutex_);
    core_.activityLog_.push_back(activity);
  }
  core_.pending_.push_back([callback = std::move(callback)] {
    if (callback) callback(Result::Ok);
  });
}

}  // namespace discord

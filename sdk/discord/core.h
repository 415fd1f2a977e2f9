// The Discord stand-in: a core object created with a client id, its user manager (the
// current-user event comes from inside RunCallbacks) and its activity manager (activities
// are recorded). The mode is chosen at creation: the library missing, creation answering an
// SDK error (Discord not running), or running.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace discord {

enum class Result : int { Ok = 0, ServiceUnavailable = 1, InternalError = 4, NotRunning = 26 };

class ResultError : public std::runtime_error {
 public:
  explicit ResultError(Result result)
      : std::runtime_error("Discord SDK error " + std::to_string(static_cast<int>(result))), result_(result) {}
  Result GetResult() const { return result_; }

 private:
  Result result_;
};

class LibraryLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Do not demand a running Discord client.
constexpr std::uint64_t kCreateFlagNoRequireDiscord = 1;

struct User {
  std::int64_t id = 0;
  std::string username;
};

struct Activity {
  int type = 0;
  std::int64_t applicationId = 0;
  std::optional<std::string> name;
  std::optional<std::string> state;
  std::optional<std::string> details;
  std::int64_t startTimestamp = 0;
  std::int64_t endTimestamp = 0;
  std::optional<std::string> largeImage;
  std::optional<std::string> largeText;
  std::optional<std::string> smallImage;
  std::optional<std::string> smallText;
  std::optional<std::string> partyId;
  std::int32_t partyCurrentSize = 0;
  std::int32_t partyMaxSize = 0;
  int partyPrivacy = 0;
  std::optional<std::string> secrets;
  bool instance = false;
};

enum class Mode { LibraryMissing, CreationFails, Running };

struct Options {
  Mode mode = Mode::LibraryMissing;
  // What creation answers in CreationFails mode.
  Result creationResult = Result::NotRunning;
  User user{1234567890123, "player"};
  // The RunCallbacks call (from 1) that raises the current-user event; 0: none.
  int currentUserAtRun = 1;
  // RunCallbacks answers InternalError from this call on (from 1); 0: never.
  int failRunFrom = 0;
};

class Core;

class UserManager {
 public:
  void SubscribeCurrentUserUpdate(std::function<void()> handler);
  Result GetCurrentUser(User* user);

 private:
  friend class Core;
  explicit UserManager(Core& core) : core_(core) {}
  Core& core_;
  std::vector<std::function<void()>> handlers_;
};

class ActivityManager {
 public:
  // The callback gets the result at the next RunCallbacks.
  void UpdateActivity(const Activity& activity, std::function<void(Result)> callback);

 private:
  friend class Core;
  explicit ActivityManager(Core& core) : core_(core) {}
  Core& core_;
};

class Core {
 public:
  // Throws LibraryLoadError or ResultError by the environment's mode.
  static std::shared_ptr<Core> Create(std::int64_t clientId, std::uint64_t flags);

  UserManager& GetUserManager() { return users_; }
  ActivityManager& GetActivityManager() { return activities_; }
  Result RunCallbacks();
  void Dispose();

  // --- for tests ---
  // Queues another current-user event for the next RunCallbacks.
  void SimulateCurrentUserUpdate();
  std::vector<std::string> Calls() const;
  int CallCount(const std::string& call) const;
  std::vector<Activity> Activities() const;

 private:
  friend class UserManager;
  friend class ActivityManager;
  Core(std::int64_t clientId, Options options);
  void Record(std::string call);

  const std::int64_t clientId_;
  const Options options_;
  UserManager users_{*this};
  ActivityManager activities_{*this};
  int runs_ = 0;
  bool disposed_ = false;
  std::vector<std::function<void()>> pending_;
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<Activity> activityLog_;
};

class Environment {
 public:
  static void Configure(Options options);
  static Options Current();
  // The core created last (none before the first successful creation).
  static std::shared_ptr<Core> LastCore();
  // Creation attempts since the last Reset, successful or not.
  static int CreateAttempts();
  static void Reset();

 private:
  friend class Core;
  static void Created(std::shared_ptr<Core> core);
  static void Attempted();
};

}  // namespace discord

// BackendSession: the game's online back-end log-in. Stand-in: the player id of the last
// log-in, the log-in event, and the user-data read and write the level store makes under that
// log-in, through a user-data service the platform wiring (or a test) installs; the log-in
// itself comes with the platform's own work. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event.h"

namespace gamecore {

// The back-end's user-data requests, as the level store uses them.
class BackendUserData {
 public:
  struct ReadResult {
    std::map<std::string, std::string> data;  // key -> value of the keys that were returned
    std::uint32_t dataVersion = 0;
  };
  struct WriteResult {
    std::uint32_t dataVersion = 0;
  };
  using ReadCallback = std::function<void(const ReadResult&)>;
  using WriteCallback = std::function<void(const WriteResult&)>;
  using ErrorCallback = std::function<void(const std::string& message)>;

  virtual ~BackendUserData() = default;
  // Reads the given keys; only data changed since ifChangedFromVersion is returned.
  virtual void GetUserData(const std::vector<std::string>& keys, std::uint32_t ifChangedFromVersion,
                           ReadCallback onResult, ErrorCallback onError) = 0;
  virtual void UpdateUserData(const std::map<std::string, std::string>& data, WriteCallback onResult,
                              ErrorCallback onError) = 0;
};

class BackendSession {
 public:
  static BackendSession& GetInstance() {
    static BackendSession session;
    return session;
  }
  // Raised after every successful log-in.
  static engine::Event<>& LoggedIn() {
    static engine::Event<> event("BackendSession::LoggedIn");
    return event;
  }

  // None until the first log-in.
  std::optional<std::string> PlayFabId;
  // The user-data service of the logged-in session; null without one (not owned).
  BackendUserData* UserData = nullptr;

  static void Reset() {
    GetInstance() = BackendSession();
    LoggedIn().RemoveAllListeners();
  }
};

}  // namespace gamecore

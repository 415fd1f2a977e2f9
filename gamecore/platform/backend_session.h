// BackendSession: the game's online back-end log-in (the PlayFab player id of the last
// successful log-in). Read by the level store, the leaderboard service, the play-time reports
// and the online lists. One lazily made instance, never destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/events/event.h"

namespace gamecore {

class BackendSession {
 public:
  static BackendSession& GetInstance();
  // Raised after every successful log-in.
  static engine::Event<>& LoggedIn();

  // None until the first log-in.
  std::optional<std::string> PlayFabId;

  bool IsLoggedIn() const { return PlayFabId.has_value() && !PlayFabId->empty(); }

  // True when id is in the progress data's marked-level list; the first three arguments are
  // unused. False without a progress store or data.
  static bool ProgressListContains(std::int32_t unused1, const std::string& unused2, std::int64_t unused3,
                                   const std::string& id);

  static void Reset();
};

}  // namespace gamecore

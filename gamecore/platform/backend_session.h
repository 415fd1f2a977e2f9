// BackendSession: the game's online back-end log-in (the player id and authentication context
// of the last successful log-in). Logs in with the numeric custom id the account server hands
// out; after a success it marks the facade's online session ready, announces the session to
// the game server in two follow-up requests and raises LoggedIn. Read by the level store, the
// leaderboard service, the play-time reports and the online lists. One lazily made instance,
// never destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "sdk/playfab/playfab.h"

namespace gamecore {

class BackendSession {
 public:
  static BackendSession& GetInstance();
  // Raised after every successful log-in.
  static engine::Event<>& LoggedIn();

  // None until the first log-in.
  std::optional<std::string> PlayFabId;
  std::optional<playfab::AuthenticationContext> AuthContext;

  bool IsLoggedIn() const { return PlayFabId.has_value() && !PlayFabId->empty(); }

  // At most one request per call: with a session, links the account's custom id (none when
  // the custom id is -1); without one, logs in with the custom id when there is one.
  void Login();
  void OnLoginSucceeded(const playfab::LoginResult& result);
  void OnLoginFailed(const playfab::Error& error);
  // The two follow-up requests to the game server.
  static engine::Coroutine LoginRoutine();

  // True when id is in the progress data's marked-level list; the first three arguments are
  // unused. False without a progress store or data.
  static bool ProgressListContains(std::int32_t unused1, const std::string& unused2, std::int64_t unused3,
                                   const std::string& id);

  static void Reset();

 private:
  // Lets the SDK answer once per frame on the current runtime.
  static void EnsureCallbackPump();
};

}  // namespace gamecore

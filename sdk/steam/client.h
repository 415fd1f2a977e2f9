// The Steam stand-in's client: the calls the game makes to Steam, answered from a folder of
// shared state (a second client on the same folder sees the same achievements, cloud files,
// leaderboards and lobbies), with every call recorded for tests to read.
//
// Threads: remote storage (the File* and cloud-enabled calls) may be used from any thread;
// everything else belongs to the thread that runs RunCallbacks. Requests and events complete
// inside a later RunCallbacks.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/steam/auth_ticket.h"
#include "sdk/steam/environment.h"
#include "sdk/steam/request.h"

namespace steam {

// The native library could not be loaded.
class LibraryLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The client could not start (Steam is not running).
class InitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using LobbyId = std::uint64_t;
using LeaderboardId = std::uint64_t;

enum class RequestKind { CreateLobby, LobbyList, FindLeaderboard };

class Client {
 public:
  // Starts a client with the environment's options (Environment::Current). Throws
  // LibraryLoadError or InitError by the mode.
  static std::shared_ptr<Client> Init(std::uint32_t appId);
  // A client with explicit options (a second user on the same folder, in tests).
  static std::shared_ptr<Client> Create(std::uint32_t appId, Options options);

  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // --- the client ---
  bool IsInitialised() const { return initialised_.load(); }
  bool IsValid() const { return valid_.load(); }
  std::uint32_t AppId() const { return appId_; }
  // Runs finished requests and pending events (manual dispatch).
  void RunCallbacks();
  // The kit's client shutdown, then the API's.
  void Shutdown();
  void ShutdownApi();

  // --- user and friends ---
  bool BLoggedOn() const;
  std::uint64_t GetSteamId() const;
  std::string GetPersonaName() const;
  bool SetRichPresence(const std::string& key, const std::string& value);
  // None in the no-ticket mode.
  std::optional<AuthTicket> GetAuthSessionTicket();
  void ActivateGameOverlayToWebPage(const std::string& url, int mode);
  void ActivateGameOverlayInviteDialog(LobbyId lobby);

  // --- utils ---
  bool IsSteamRunningOnSteamDeck() const;

  // --- user stats ---
  std::uint32_t GetNumAchievements() const;
  std::string GetAchievementName(std::uint32_t index) const;
  // False when the application has no achievement of that name.
  bool GetAchievement(const std::string& name, bool* achieved) const;
  bool SetAchievement(const std::string& name);
  bool StoreStats();
  bool SetStatInt32(const std::string& name, std::int32_t value);
  std::optional<std::int32_t> GetStatInt32(const std::string& name) const;
  // None when the leaderboard does not exist (it is never created).
  Request<LeaderboardId> FindLeaderboard(const std::string& name);
  // method 1 keeps the user's best score, 2 replaces it.
  bool UploadLeaderboardScore(LeaderboardId board, int method, std::int32_t score);
  std::optional<std::int32_t> GetLeaderboardScore(const std::string& board, std::uint64_t steamId) const;

  // --- remote storage (any thread) ---
  bool IsCloudEnabledForApp() const;
  bool IsCloudEnabledForAccount() const;
  bool FileWrite(const std::string& name, const std::uint8_t* data, std::int32_t length);
  // Bytes read.
  std::int32_t FileRead(const std::string& name, std::uint8_t* data, std::int32_t length);
  // 0 when the file is missing.
  std::int32_t GetFileSize(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  bool FileDelete(const std::string& name);

  // --- matchmaking ---
  Request<LobbyId> CreateLobby(int maxMembers);
  // Every lobby of the folder, in creation order; none when there is no lobby.
  Request<std::vector<LobbyId>> RequestLobbyList();
  bool SetLobbyType(LobbyId lobby, int type);
  bool SetLobbyJoinable(LobbyId lobby, bool joinable);
  bool SetLobbyData(LobbyId lobby, const std::string& key, const std::string& value);
  // The empty text when the lobby or key is missing.
  std::string GetLobbyData(LobbyId lobby, const std::string& key) const;
  void JoinLobby(LobbyId lobby);
  void LeaveLobby(LobbyId lobby);
  // Kit events, raised inside RunCallbacks.
  void SubscribeLobbyEntered(std::function<void(LobbyId)> handler);
  void SubscribeLobbyJoinRequested(std::function<void(LobbyId, std::uint64_t)> handler);

  // --- controls for tests ---
  void SetRequestOutcome(RequestKind kind, RequestOutcome outcome);
  void SetCloudEnabled(bool forApp, bool forAccount);
  void SetFailWrites(bool fail) { failWrites_.store(fail); }
  void SetFailDeletes(bool fail) { failDeletes_.store(fail); }
  // Reads give one byte fewer than asked.
  void SetShortReads(bool shortReads) { shortReads_.store(shortReads); }
  // SetAchievement and StoreStats refuse.
  void SetRefuseAchievements(bool refuse) { refuseAchievements_.store(refuse); }
  // GetAuthSessionTicket raises an error.
  void SetTicketError(bool fail) { ticketError_.store(fail); }
  // The user accepts an invitation to the lobby from friendId (raised at the next dispatch).
  void SimulateJoinRequest(LobbyId lobby, std::uint64_t friendId);
  // Every call so far as "Name" or "Name:arguments", in order.
  std::vector<std::string> Calls() const;
  int CallCount(const std::string& call) const;
  int Dispatches() const { return dispatches_; }

 private:
  Client(std::uint32_t appId, Options options);
  void Record(std::string call) const;
  std::filesystem::path UserFolder() const;
  std::filesystem::path CloudPath(const std::string& name) const;
  RequestOutcome OutcomeOf(RequestKind kind) const;
  template <class T>
  Request<T> Schedule(RequestKind kind, std::function<std::optional<T>()> produce);

  const std::uint32_t appId_;
  const Options options_;
  std::atomic<bool> initialised_{true};
  std::atomic<bool> valid_{true};
  int dispatches_ = 0;
  std::uint32_t nextTicketHandle_ = 1;

  std::atomic<bool> cloudForApp_{true};
  std::atomic<bool> cloudForAccount_{true};
  std::atomic<bool> failWrites_{false};
  std::atomic<bool> failDeletes_{false};
  std::atomic<bool> shortReads_{false};
  std::atomic<bool> refuseAchievements_{false};
  std::atomic<bool> ticketError_{false};
  RequestOutcome outcomes_[3] = {RequestOutcome::Succeed, RequestOutcome::Succeed, RequestOutcome::Succeed};

  // Work for the next dispatch: finished requests and events.
  std::deque<std::function<void()>> pending_;
  std::vector<std::function<void(LobbyId)>> lobbyEntered_;
  std::vector<std::function<void(LobbyId, std::uint64_t)>> joinRequested_;

  // Guards the folder and the journal (remote storage runs on other threads).
  mutable std::mutex mutex_;
  mutable std::vector<std::string> calls_;
};

}  // namespace steam

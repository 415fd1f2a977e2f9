// The Steam back-end: an engine component of the services scene that starts the Steam client,
// registers with the platform facade, and serves achievements, statistics, cloud files, the
// persona name and the Steam Deck question; read directly for the Steam id, the ticket text,
// lobbies and the leaderboard upload.
//
// Threads: everything runs on the main thread except the cloud steps, which run one at a time
// on the component's worker; their results come back through MainThreadQueue, drained by
// Update. The worker runs queued steps back to back, sleeps 32 ms when idle and tests its stop
// flag only after a sleep, so steps queued before a stop still run.
//
// Ending: Shutdown (application quit) shuts Steam down and stops the worker only after sign-on.
// Destroying the component stops the worker once its queue is empty and joins it, in every case.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "engine/jobs/concurrent_queue.h"
#include "gamecore/platform/platform_backend.h"
#include "sdk/steam/client.h"

namespace gamecore {

class SteamPlatform : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kWorkerThreadName = "TW Steam";
  static constexpr std::chrono::milliseconds kIdleSleep{32};
  static constexpr const char* kRichPresenceKey = "status";
  static constexpr const char* kRichPresenceValue = "Playing Tarnwell";
  // One byte of the ticket text: two hexadecimal digits.
  static constexpr const char* kTicketByteFormat = "{:02x}";
  static constexpr const char* kNoTicketError = "SteamPlatform: Steam returned no authentication ticket";
  static constexpr const char* kAchievementZeroName = "ACH_FIRST_TILE";
  static constexpr const char* kOverlayPageTemplate = "https://tarnwell.example/store/{0}";
  // The back-end's own cloud file listing the names it wrote.
  static constexpr const char* kCloudNameIndex = "tw_cloud_index.txt";
  static constexpr const char* kLobbyKey = "tw_lobby_value";
  static constexpr const char* kLobbySwitch = "+connect_lobby";
  static constexpr int kLobbyMembers = 8;
  static constexpr int kLobbyTypePublic = 2;
  static constexpr int kUploadKeepBest = 1;
  static constexpr const char* kCloudWriteWarning = "SteamPlatform: cloud write failed, index unchanged: ";
  static constexpr const char* kCloudDeleteWarning = "SteamPlatform: cloud delete failed, name kept: ";
  static constexpr const char* kCloudIndexWarning = "SteamPlatform: the cloud name index could not be written";

  // Set in the scene: the game's Steam application id (a build setting).
  std::uint32_t AppId = 0;
  // The ticket as text, none until signed on (or when Steam gave no ticket).
  std::optional<std::string> TicketText;
  // Kept for the life of the component, never cancelled.
  std::optional<steam::AuthTicket> AuthTicket;
  std::uint64_t CurrentLobby = 0;
  // Scene-wired; no code of the game subscribes.
  engine::Event<> LobbyJoined;
  engine::Event<> LobbyCreated;
  engine::Event<> LobbyLeft;
  engine::Event<const std::string&> LobbyValueReceived;

  SteamPlatform();
  ~SteamPlatform() override;

  // The component that started last; absent before, and once it is destroyed.
  static SteamPlatform* Instance();

  // --- main thread ---
  bool IsInitialised() const;
  // All 64 bits set when not signed on.
  std::uint64_t GetSteamId() const;
  std::string GetUserName() const;
  void SetRichPresence(const std::string& key, const std::string& value);
  // True when the achievement was already unlocked, or when Steam took the unlock and stored it.
  bool UnlockAchievement(std::int32_t id);
  bool IsAchievementUnlocked(std::int32_t id);
  void SetStat(const std::string& name, std::int32_t value);
  static bool IsRunningOnSteamDeck();
  bool IsHandheld() const { return IsRunningOnSteamDeck(); }
  bool IsSteamDeckUnchecked() const;
  // Does not test readiness; callers check the instance first.
  void OpenOverlayWebPage();
  static std::string AchievementApiName(std::int32_t id);

  // --- cloud files ---
  void WriteCloudBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
  void WriteCloudText(const std::string& fileName, const std::string& text);
  // False when not ready or when the component no longer runs its frame update (the callback
  // could never be delivered); the facade then answers at once.
  bool ReadCloudText(const std::string& fileName, PlatformTextCallback onText);
  bool ReadCloudBytes(const std::string& fileName, PlatformBytesCallback onBytes);
  bool ListCloudFiles(PlatformFileListCallback onFiles);
  void DeleteCloudFile(const std::string& fileName);
  // Worker side: none when not ready, cloud disabled, empty, missing or read short.
  std::optional<std::vector<std::uint8_t>> ReadCloudFile(const std::string& fileName);
  std::vector<std::string> ReadNameIndex();
  void WriteNameIndex(const std::vector<std::string>& names);

  // --- lobbies and the leaderboard upload ---
  void JoinLobbyFromCommandLine();
  // The same check over given arguments (the program path not among them).
  void JoinLobbyFromArguments(const std::vector<std::string>& args);
  // The lobby id the arguments name after the switch (none when absent, unparsable or 0).
  static std::optional<std::uint64_t> LobbyIdFromArguments(const std::vector<std::string>& args);
  void CreateLobby(const std::string& sharedValue);
  void JoinLobbyByValue(const std::string& sharedValue);
  void LeaveLobby();
  void OpenInviteDialog();
  std::uint64_t GetCurrentLobby() const { return CurrentLobby; }
  void OnLobbyEntered(steam::LobbyId lobby);
  void OnLobbyJoinRequested(steam::LobbyId lobby, std::uint64_t friendId);
  void AnnounceLobbyValue(steam::LobbyId lobby);
  engine::Coroutine JoinAnnouncedLobbyRoutine(steam::Request<std::vector<steam::LobbyId>> request,
                                              std::string wanted);
  void UploadLeaderboardScore(const std::string& leaderboardName, std::int32_t score);

  static void Reset();

  // The application-quit message: after sign-on, shuts Steam down and asks the worker to stop.
  void Shutdown();

  // The worker and the two queues. The flags are read by the worker, so they are atomic.
  std::thread WorkerThread;
  std::atomic<bool> StopRequested{false};
  engine::ConcurrentQueue<Callback> WorkerQueue;
  engine::ConcurrentQueue<Callback> MainThreadQueue;
  // The user is logged on and the sign-on step ran; set at most once.
  std::atomic<bool> Initialised{false};

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override { Shutdown(); }
  void OnDestroy() override;

 private:
  class BackendSlots;

  bool Ready() const;
  bool CloudEnabled() const;
  void SignOn();
  void WorkerLoop();
  void StopWorker();
  void EnqueueWorker(Callback step);
  // Worker steps.
  void WriteStep(const std::string& name, const std::vector<std::uint8_t>& data);
  void DeleteStep(const std::string& name);
  std::vector<std::string> LoadNameIndex();
  void StoreNameIndex(const std::vector<std::string>& names);

  engine::Coroutine FindLobbyRoutine(std::uint64_t lobbyId);
  engine::Coroutine CreateLobbyRoutine(std::string sharedValue);
  engine::Coroutine JoinLobbyRoutine(steam::Request<std::vector<steam::LobbyId>> request, std::string wanted);
  engine::Coroutine UploadScoreRoutine(steam::Request<steam::LeaderboardId> search, std::int32_t score);

  std::shared_ptr<steam::Client> client_;
  // What the facade holds; destroyed with this component's OnDestroy so the facade skips it.
  std::unique_ptr<BackendSlots> backend_;
  // The cloud name index as the worker keeps it (worker only); none until a step needs it.
  std::optional<std::vector<std::string>> nameIndex_;
};

}  // namespace gamecore

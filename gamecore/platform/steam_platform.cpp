// The Steam back-end: start, frame update with the sign-on step, achievements, statistics, the
// worker, and the facade's slots.
#include "gamecore/platform/steam_platform.h"

#include <fmt/format.h>
#include <pthread.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

// The facade's view of the back-end. Its slot table differs from the Steam-facing operations
// in two names (IsInitialised answers true here; GetUserName may be none), so it is an object
// of its own, destroyed with the component so the facade skips it from then on.
class SteamPlatform::BackendSlots : public engine::Object, public PlatformBackend {
 public:
  // Keeps a reference to the component, so the slots must be destroyed no later than their owner.
  explicit BackendSlots(SteamPlatform& owner) : engine::Object("SteamPlatform back-end"), owner_(owner) {}

  bool IsReady() override { return true; }
  void Connect(PlatformReadyCallback) override {}
  bool CanOpenUrl() override { return false; }
  void OpenUrl(const std::string&) override {}
  bool IsSignedIn() override { return true; }
  bool HasNativeTextInput() override { return false; }
  bool AreOnlineFeaturesEnabled() override { return true; }
  void BeginInitialise() override {}
  bool IsInitialised() override { return true; }
  // The facade's name lookups skip this back-end because of this answer, so the empty
  // ResolveUserNames below is not reached through them. If no other back-end resolves names, a
  // single id is returned as its own name.
  bool SupportsUserNames() override { return false; }
  void ResolveUserNames(const std::string&, PlatformTextCallback) override {}
  bool IsAchievementUnlocked(std::int32_t id) override { return owner_.IsAchievementUnlocked(id); }
  bool UnlockAchievement(std::int32_t id) override { return owner_.UnlockAchievement(id); }
  void SetAchievementProgress(std::int32_t, float) override {}
  void SetStat(const std::string& name, std::int32_t value) override { owner_.SetStat(name, value); }
  void WriteCloudText(const std::string& fileName, const std::string& content) override {
    owner_.WriteCloudText(fileName, content);
  }
  void WriteCloudBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) override {
    owner_.WriteCloudBytes(fileName, bytes);
  }
  bool ReadCloudText(const std::string& fileName, PlatformTextCallback onText) override {
    return owner_.ReadCloudText(fileName, std::move(onText));
  }
  bool ReadCloudBytes(const std::string& fileName, PlatformBytesCallback onBytes) override {
    return owner_.ReadCloudBytes(fileName, std::move(onBytes));
  }
  bool ListCloudFiles(PlatformFileListCallback onFiles) override { return owner_.ListCloudFiles(std::move(onFiles)); }
  void DeleteCloudFile(const std::string& fileName) override { owner_.DeleteCloudFile(fileName); }
  bool IsCloudBusy() override { return false; }
  void Configure(std::int32_t) override {}
  // The owner's plain string is wrapped, so before sign-on this gives an empty string rather than
  // no value.
  std::optional<std::string> GetUserName() override { return owner_.GetUserName(); }
  bool IsHandheld() override { return owner_.IsHandheld(); }
  bool IsStandardConfirmLayout() override { return true; }

 private:
  SteamPlatform& owner_;
};

SteamPlatform::SteamPlatform() = default;

// Covers a component destroyed without OnDestroy: a std::thread that is still joinable when
// destroyed ends the process. After an earlier join this does nothing more.
SteamPlatform::~SteamPlatform() { StopWorker(); }

SteamPlatform* SteamPlatform::Instance() { return engine::SceneInstance<SteamPlatform>::Get(); }

void SteamPlatform::Reset() { engine::SceneInstance<SteamPlatform>::Reset(); }

// The guard for most Steam calls here. It turns true during SignOn, not when Start creates the
// client.
bool SteamPlatform::Ready() const { return Initialised.load() && client_ != nullptr && client_->IsValid(); }

// Needs an existing client, as client_ is not tested here. The app's and the account's cloud
// settings must both be on.
bool SteamPlatform::CloudEnabled() const {
  return client_->IsCloudEnabledForApp() && client_->IsCloudEnabledForAccount();
}

void SteamPlatform::Start() {
  try {
    client_ = steam::Client::Init(AppId);
  } catch (...) {
    // Steam missing or not running: no back-end, no instance, silently.
    client_.reset();
    Initialised.store(false);
    GetGameObject().SetActive(false);
    return;
  }
  try {
    backend_ = std::make_unique<BackendSlots>(*this);
    // The facade gets a raw pointer; backend_ keeps the ownership.
    PlatformServices::Register(backend_.get());
    engine::SceneInstance<SteamPlatform>::Claim(this);
    // Cleared before the thread starts: with the flag still set and an empty queue, WorkerLoop
    // would return at once.
    StopRequested.store(false);
    WorkerThread = std::thread([this] { WorkerLoop(); });
    pthread_setname_np(WorkerThread.native_handle(), kWorkerThreadName);
    JoinLobbyFromCommandLine();
  } catch (...) {
    Initialised.store(false);
    GetGameObject().SetActive(false);
  }
}

// Runs Steam's callbacks, then the steps queued for the main thread, then tries the sign-on. Until
// the client is initialised, queued steps stay where they are.
void SteamPlatform::Update() {
  if (client_ == nullptr || !client_->IsInitialised()) return;
  client_->RunCallbacks();
  Callback callback;
  while (MainThreadQueue.try_pop(callback)) {
    // Moving the step into a local releases its captures at the end of this pass. A step queued by
    // a running step is picked up by the same loop.
    Callback running = std::move(callback);
    callback = nullptr;
    running();
  }
  // Initialised works as a latch: SignOn sets it first, so later frames stop here. Until the
  // client is logged on and valid, the test is repeated every frame.
  if (Initialised.load()) return;
  if (!client_->BLoggedOn()) return;
  if (!client_->IsValid()) return;
  SignOn();
}

void SteamPlatform::SignOn() {
  try {
    // Must come before SetRichPresence, which does nothing unless Ready sees this flag.
    Initialised.store(true);
    SetRichPresence(kRichPresenceKey, kRichPresenceValue);
    AuthTicket = client_->GetAuthSessionTicket();
    // The kit may outlive this component; its handlers reach it only while it lives.
    const engine::Ref<SteamPlatform> self(this);
    client_->SubscribeLobbyEntered([self](steam::LobbyId lobby) {
      if (SteamPlatform* platform = self.Get()) platform->OnLobbyEntered(lobby);
    });
    client_->SubscribeLobbyJoinRequested([self](steam::LobbyId lobby, std::uint64_t friendId) {
      if (SteamPlatform* platform = self.Get()) platform->OnLobbyJoinRequested(lobby, friendId);
    });
    // Without a ticket the sign-on is not tried again: Initialised stays true, the lobby handlers
    // stay subscribed and TicketText keeps its old value.
    if (!AuthTicket) {
      engine::Debug::LogError(kNoTicketError, this);
      return;
    }
    std::string text;
    // Reserves two characters per byte, so a 100-byte ticket gets room for 200.
    text.reserve(AuthTicket->bytes.size() * 2);
    for (std::uint8_t byte : AuthTicket->bytes) text += fmt::format(kTicketByteFormat, byte);
    // Built in a local and moved in at the end, so an exception while formatting leaves TicketText
    // unchanged.
    TicketText = std::move(text);
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("SteamPlatform: the sign-on step failed: ") + error.what(), this);
    GetGameObject().SetActive(false);
  }
}

// Does nothing before sign-on. It asks the worker to stop without waiting for it; the join happens
// in StopWorker.
void SteamPlatform::Shutdown() {
  if (!Initialised.load()) return;
  if (client_ != nullptr && client_->IsInitialised()) {
    client_->Shutdown();
    client_->ShutdownApi();
  }
  StopRequested.store(true);
}

void SteamPlatform::OnDestroy() {
  // Joined first, so no worker step is still running when the slots are destroyed.
  StopWorker();
  // From here on the facade skips this back-end.
  backend_.reset();
}

// May be called repeatedly, since a joined thread is no longer joinable. The id test keeps the
// worker from joining itself. The join waits for steps already queued, because WorkerLoop leaves
// only on an empty queue.
void SteamPlatform::StopWorker() {
  StopRequested.store(true);
  if (WorkerThread.joinable() && WorkerThread.get_id() != std::this_thread::get_id()) WorkerThread.join();
}

void SteamPlatform::WorkerLoop() {
  // A stop asked before the thread got going still lets the steps already queued run.
  if (StopRequested.load() && WorkerQueue.empty()) return;
  for (;;) {
    Callback step;
    if (WorkerQueue.try_pop(step)) {
      step();
      // Queued steps run back to back; the sleep is for an empty queue.
      continue;
    }
    std::this_thread::sleep_for(kIdleSleep);
    // Tested after the sleep, so an idle worker notices a stop after at most about one kIdleSleep.
    // A step queued during that sleep still runs.
    if (StopRequested.load() && WorkerQueue.empty()) return;
  }
}

// The step runs on the worker thread and must not throw, since an exception leaving a thread's
// function ends the process.
void SteamPlatform::EnqueueWorker(Callback step) { WorkerQueue.push(std::move(step)); }

bool SteamPlatform::IsInitialised() const { return Ready(); }

// Before sign-on the answer is the largest 64-bit value, not zero, so callers must compare with
// that.
std::uint64_t SteamPlatform::GetSteamId() const {
  return Ready() ? client_->GetSteamId() : std::numeric_limits<std::uint64_t>::max();
}

std::string SteamPlatform::GetUserName() const { return Ready() ? client_->GetPersonaName() : std::string(); }

void SteamPlatform::SetRichPresence(const std::string& key, const std::string& value) {
  if (Ready()) client_->SetRichPresence(key, value);
}

// Id 0 has a name of its own; other ids use their decimal text, so 12 becomes "12".
std::string SteamPlatform::AchievementApiName(std::int32_t id) {
  return id == 0 ? std::string(kAchievementZeroName) : std::to_string(id);
}

// Looks the name up in Steam's own list first, so an id Steam does not list gives false without a
// state query.
bool SteamPlatform::IsAchievementUnlocked(std::int32_t id) {
  if (!Ready()) return false;
  const std::string name = AchievementApiName(id);
  const std::uint32_t count = client_->GetNumAchievements();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (client_->GetAchievementName(i) != name) continue;
    // Starts false, so a query that writes nothing reads as locked.
    bool achieved = false;
    client_->GetAchievement(name, &achieved);
    return achieved;
  }
  return false;
}

bool SteamPlatform::UnlockAchievement(std::int32_t id) {
  if (!Ready()) return false;
  // An achievement already unlocked counts as success without another store.
  if (IsAchievementUnlocked(id)) return true;
  // Only an unlock Steam took and stored counts; a refused one lets the game show its own pop-up.
  if (!client_->SetAchievement(AchievementApiName(id))) return false;
  return client_->StoreStats();
}

void SteamPlatform::SetStat(const std::string& name, std::int32_t value) {
  // A value set before sign-on is dropped, not kept for later.
  if (!Ready()) return;
  client_->SetStatInt32(name, value);
  client_->StoreStats();
}

// Stays false until sign-on is complete, whereas IsSteamDeckUnchecked can answer as soon as the
// client exists.
bool SteamPlatform::IsRunningOnSteamDeck() {
  SteamPlatform* instance = Instance();
  if (instance == nullptr || !instance->Ready()) return false;
  return instance->client_->IsSteamRunningOnSteamDeck();
}

bool SteamPlatform::IsSteamDeckUnchecked() const {
  return client_ != nullptr && client_->IsSteamRunningOnSteamDeck();
}

void SteamPlatform::OpenOverlayWebPage() {
  if (client_ == nullptr) return;
  client_->ActivateGameOverlayToWebPage(fmt::format(kOverlayPageTemplate, AppId), 0);
}

}  // namespace gamecore

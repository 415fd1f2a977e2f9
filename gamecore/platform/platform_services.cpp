// The platform facade: the back-end registry, the fan-out rules and the connect throttle.
#include "gamecore/platform/platform_services.h"

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace gamecore {
namespace {

// The opener lives in a function-local static, built on first use, so no start-up order matters.
// The returned reference lets SetSystemUrlOpener and Reset assign to it; while it is empty,
// OpenUrl uses the engine's browser call.
PlatformServices::UrlOpener& SystemUrlOpener() {
  static PlatformServices::UrlOpener opener;
  return opener;
}

// Both limits must be met. At 120 frames a second, 60 frames take 0.5 s, so the time limit
// decides; at 20 they take 3 s, so the frame limit does.
constexpr double kConnectInterval = 2.0;  // seconds of unscaled time
constexpr std::int64_t kConnectFrames = 60;

// An empty list gives true, so with no live back-end IsReady, IsSignedIn and UnlockAchievement
// answer true.
template <class F>
bool All(const std::vector<PlatformBackend*>& backEnds, F&& ask) {
  bool result = true;
  // ask stands left of && so that it still runs once result is false; swapping the operands would
  // leave later back-ends unasked.
  for (PlatformBackend* b : backEnds) result = ask(*b) && result;  // no short cut
  return result;
}

// An empty list gives false, which is what sends the cloud reads to their fallback callback.
template <class F>
bool Any(const std::vector<PlatformBackend*>& backEnds, F&& ask) {
  bool result = false;
  for (PlatformBackend* b : backEnds) result = ask(*b) || result;  // no short cut
  return result;
}

template <class F>
void Each(const std::vector<PlatformBackend*>& backEnds, F&& call) {
  for (PlatformBackend* b : backEnds) call(*b);
}

}  // namespace

PlatformServices::Registry& PlatformServices::GetRegistry() {
  static Registry registry;
  return registry;
}

void PlatformServices::Register(PlatformBackend* backEnd) {
  engine::ObjectId id;
  // A null back-end or a plain object leaves the id at none. The id is taken now because the
  // pointer may not be followed after the object's destruction.
  if (const auto* object = dynamic_cast<const engine::Object*>(backEnd)) id = object->Id();
  GetRegistry().backEnds.push_back(Registry::Entry{backEnd, id});
}

// Builds a new list for each call, so a back-end that registers another during a fan-out does not
// disturb the running loop.
std::vector<PlatformBackend*> PlatformServices::BackEnds() {
  std::vector<PlatformBackend*> live;
  for (const Registry::Entry& e : GetRegistry().backEnds) {
    if (e.backEnd == nullptr) continue;
    // Resolves the stored id instead of touching the pointer, which may dangle once the engine
    // object is gone.
    if (!e.objectId.IsNone() && engine::ObjectTable::Resolve(e.objectId) == nullptr) continue;
    live.push_back(e.backEnd);
  }
  return live;
}

// A separate flag: IsReady asks the back-ends and does not look at it.
void PlatformServices::SetSessionReady() { GetRegistry().sessionReady = true; }
bool PlatformServices::IsSessionReady() { return GetRegistry().sessionReady; }

void PlatformServices::PostponeConnect() { GetRegistry().lastConnectTime += engine::Time::UnscaledDeltaTime(); }

engine::Event<>& PlatformServices::ReadyEvent() {
  static engine::Event<> event("PlatformServices::ReadyEvent");
  return event;
}

bool PlatformServices::IsReady() {
  return All(BackEnds(), [](PlatformBackend& b) { return b.IsReady(); });
}

void PlatformServices::Connect(PlatformReadyCallback onReady) {
  Registry& r = GetRegistry();
  const double now = engine::Time::UnscaledTime();
  const std::int64_t frame = engine::Time::FrameCount();
  // Dropped calls change nothing, so calling every frame does not extend the wait. After a pass at
  // 10.0 s on frame 600, a call at 12.0 s on frame 659 is dropped and one on frame 660 passes.
  if (!r.forceNextConnect) {
    if (now - r.lastConnectTime < kConnectInterval) return;
    if (frame - r.lastConnectFrame < kConnectFrames) return;
  }
  // The state is updated before the fan-out, so a back-end that calls Connect from inside its own
  // Connect meets the throttle instead of recursing.
  r.forceNextConnect = false;
  r.lastConnectTime = now;
  r.lastConnectFrame = frame;
  // Each back-end gets its own copy of onReady, so it can run once per back-end.
  Each(BackEnds(), [&](PlatformBackend& b) { b.Connect(onReady); });
}

void PlatformServices::OpenUrl(const std::string& url) {
  for (PlatformBackend* b : BackEnds()) {
    if (b->CanOpenUrl()) {
      b->OpenUrl(url);
      return;
    }
  }
  // No back-end can: the system browser (tests set their own opener to watch this).
  if (SystemUrlOpener()) {
    SystemUrlOpener()(url);
  } else {
    engine::Application::OpenURL(url);
  }
}

bool PlatformServices::IsSignedIn() {
  return All(BackEnds(), [](PlatformBackend& b) { return b.IsSignedIn(); });
}

bool PlatformServices::HasNativeTextInput() {
  return Any(BackEnds(), [](PlatformBackend& b) { return b.HasNativeTextInput(); });
}

bool PlatformServices::AreOnlineFeaturesEnabled() {
  return All(BackEnds(), [](PlatformBackend& b) { return b.AreOnlineFeaturesEnabled(); });
}

void PlatformServices::BeginInitialise() {
  Each(BackEnds(), [](PlatformBackend& b) { b.BeginInitialise(); });
}

bool PlatformServices::IsInitialised() {
  return All(BackEnds(), [](PlatformBackend& b) { return b.IsInitialised(); });
}

bool PlatformServices::IsAchievementUnlocked(std::int32_t id) {
  return Any(BackEnds(), [&](PlatformBackend& b) { return b.IsAchievementUnlocked(id); });
}

bool PlatformServices::UnlockAchievement(std::int32_t id) {
  return All(BackEnds(), [&](PlatformBackend& b) { return b.UnlockAchievement(id); });
}

void PlatformServices::SetAchievementProgress(std::int32_t id, float progress) {
  Each(BackEnds(), [&](PlatformBackend& b) { b.SetAchievementProgress(id, progress); });
}

void PlatformServices::SetStat(const std::string& name, std::int32_t value) {
  Each(BackEnds(), [&](PlatformBackend& b) { b.SetStat(name, value); });
}

void PlatformServices::WriteCloudText(const std::string& fileName, const std::string& content) {
  Each(BackEnds(), [&](PlatformBackend& b) { b.WriteCloudText(fileName, content); });
}

void PlatformServices::WriteCloudBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  Each(BackEnds(), [&](PlatformBackend& b) { b.WriteCloudBytes(fileName, bytes); });
}

bool PlatformServices::ReadCloudText(const std::string& fileName, PlatformTextCallback onText) {
  // onText is copied, not moved, because several back-ends may take the read; each taker then
  // calls back once.
  const bool taken = Any(BackEnds(), [&](PlatformBackend& b) { return b.ReadCloudText(fileName, onText); });
  // Relies on back-ends that answered false not calling back. The callback runs before this method
  // returns.
  if (!taken && onText) onText(std::string());
  return taken;
}

bool PlatformServices::ReadCloudBytes(const std::string& fileName, PlatformBytesCallback onBytes) {
  const bool taken = Any(BackEnds(), [&](PlatformBackend& b) { return b.ReadCloudBytes(fileName, onBytes); });
  if (!taken && onBytes) onBytes(std::nullopt);
  return taken;
}

bool PlatformServices::ListCloudFiles(PlatformFileListCallback onFiles) {
  const bool taken = Any(BackEnds(), [&](PlatformBackend& b) { return b.ListCloudFiles(onFiles); });
  if (!taken && onFiles) onFiles(std::nullopt);
  return taken;
}

void PlatformServices::DeleteCloudFile(const std::string& fileName) {
  Each(BackEnds(), [&](PlatformBackend& b) { b.DeleteCloudFile(fileName); });
}

bool PlatformServices::IsCloudBusy() {
  return Any(BackEnds(), [](PlatformBackend& b) { return b.IsCloudBusy(); });
}

void PlatformServices::Configure(std::int32_t number) {
  Each(BackEnds(), [&](PlatformBackend& b) { b.Configure(number); });
}

std::string PlatformServices::GetUserName(const std::string& fallback) {
  std::string result = fallback;
  for (PlatformBackend* b : BackEnds()) {
    std::optional<std::string> name = b->GetUserName();
    // Later names overwrite earlier ones: "Ann", none, "Bo" gives "Bo".
    if (name && !name->empty()) result = std::move(*name);
  }
  return result;
}

bool PlatformServices::IsHandheld() {
  const std::vector<PlatformBackend*> backEnds = BackEnds();
  // The front is the first live back-end, so the next one answers if the first one's engine object
  // was destroyed.
  return !backEnds.empty() && backEnds.front()->IsHandheld();
}

bool PlatformServices::IsStandardConfirmLayout() {
  const std::vector<PlatformBackend*> backEnds = BackEnds();
  return !backEnds.empty() && backEnds.front()->IsStandardConfirmLayout();
}

void PlatformServices::SetSystemUrlOpener(UrlOpener opener) { SystemUrlOpener() = std::move(opener); }

void PlatformServices::Reset() {
  // Forgets the back-ends without destroying them, clears the session flag and lets the next
  // Connect through at once; back-ends must register again.
  GetRegistry() = Registry{};
  ReadyEvent().RemoveAllListeners();
  SystemUrlOpener() = nullptr;
  ResetUserNames();
}

}  // namespace gamecore

// The one door to the gaming platforms. Every operation asks every registered back-end in
// registration order and combines the answers by its rule:
//   AND (from true, every back-end asked): IsReady, IsSignedIn, AreOnlineFeaturesEnabled,
//       IsInitialised, UnlockAchievement
//   OR (from false, every back-end asked): HasNativeTextInput, IsAchievementUnlocked,
//       IsCloudBusy, ReadCloudText, ReadCloudBytes, ListCloudFiles
//   to every back-end: Connect (throttled), BeginInitialise, SetAchievementProgress, SetStat,
//       WriteCloudText, WriteCloudBytes, DeleteCloudFile, Configure
//   first back-end only (false without one): IsHandheld, IsStandardConfirmLayout
//   OpenUrl: the first back-end that can open URLs, else the system browser
//   GetUserName: the last answer that is neither none nor empty, else the fallback
// A read or list that no back-end takes calls back at once with the empty text (text) or none
// (bytes, list). Nothing is logged or caught: a back-end's exception reaches the caller and
// the later back-ends are not asked. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "gamecore/platform/platform_backend.h"

namespace gamecore {

class PlatformServices {
 public:
  struct Registry {
    struct Entry {
      PlatformBackend* backEnd;  // not owned
      // The back-end's engine-object id (none for a plain object): a back-end whose engine
      // object was destroyed is skipped.
      engine::ObjectId objectId;
    };
    // Registered back-ends in registration order.
    std::vector<Entry> backEnds;
    // Unscaled time and frame count of the last Connect that was passed on.
    double lastConnectTime = -2.0;
    std::int64_t lastConnectFrame = 0;
    // The next Connect passes regardless of the throttle; cleared by that call.
    bool forceNextConnect = true;
    // The online back-end session (PlayFab log-in) has succeeded; never cleared.
    bool sessionReady = false;
  };

  static Registry& GetRegistry();
  // Appends the back-end; no duplicate check and no unregistering. The caller keeps it alive;
  // one that is an engine object is skipped from the moment its object is destroyed.
  static void Register(PlatformBackend* backEnd);
  static void SetSessionReady();
  static bool IsSessionReady();
  // Adds this frame's unscaled delta to the last connect time, so a long frame (a scene load)
  // does not count towards the connect throttle.
  static void PostponeConnect();
  // Has listeners but is never raised by the facade.
  static engine::Event<>& ReadyEvent();

  static bool IsReady();
  // Passed on when forced, or when at least 2.0 s of unscaled time and 60 frames have passed
  // since the last call that was passed on; otherwise dropped silently with its callback.
  static void Connect(PlatformReadyCallback onReady);
  static void OpenUrl(const std::string& url);
  static bool IsSignedIn();
  static bool HasNativeTextInput();
  static bool AreOnlineFeaturesEnabled();
  static void BeginInitialise();
  static bool IsInitialised();
  static bool IsAchievementUnlocked(std::int32_t id);
  static bool UnlockAchievement(std::int32_t id);
  static void SetAchievementProgress(std::int32_t id, float progress);
  static void SetStat(const std::string& name, std::int32_t value);
  static void WriteCloudText(const std::string& fileName, const std::string& content);
  static void WriteCloudBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
  static bool ReadCloudText(const std::string& fileName, PlatformTextCallback onText);
  static bool ReadCloudBytes(const std::string& fileName, PlatformBytesCallback onBytes);
  static bool ListCloudFiles(PlatformFileListCallback onFiles);
  static void DeleteCloudFile(const std::string& fileName);
  static bool IsCloudBusy();
  static void Configure(std::int32_t number);
  static std::string GetUserName(const std::string& fallback);
  static bool IsHandheld();
  static bool IsStandardConfirmLayout();

  // Replaces the system browser (engine::Application::OpenURL) for URLs no back-end opens.
  using UrlOpener = std::function<void(const std::string&)>;
  static void SetSystemUrlOpener(UrlOpener opener);

  // User names of result rows, by platform user id (platform_services_user_names.cpp). Every
  // answer is cached for the life of the program; concurrent requests for one id are joined.
  // The name to show now: the cached name, the empty text while it is fetched, or the id
  // itself when no back-end resolves names. onName runs later with the answer.
  static std::optional<std::string> ResolveUserName(const std::string& id, PlatformTextCallback onName);
  // Asks for every id neither cached nor pending, in chunks of at most 1024 characters ("id;"
  // each) to the first capable back-end, and calls done once every chunk is answered (at once
  // when nothing had to be asked). Throws std::invalid_argument when done is empty.
  static void ResolveUserNames(const std::vector<std::string>& ids, std::function<void()> done);
  // Keeps the first name given for an id.
  static void CacheUserName(const std::string& id, const std::optional<std::string>& name);
  // A batch answer may separate its names with this text in place of the semicolon.
  static constexpr const char* kAlternativeNameSeparator = "%3B";
  static constexpr const char* kUnwaitedNameLog = "PlatformServices: a name came for an id nobody waits for: ";

  static void Reset();

 private:
  static void ResetUserNames();
  // The live back-ends, in order, as they are when the call begins.
  static std::vector<PlatformBackend*> BackEnds();
};

}  // namespace gamecore

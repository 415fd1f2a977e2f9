// The interface every platform back-end implements: 26 operations in a fixed slot order. The
// facade (PlatformServices) asks every registered back-end and combines the answers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gamecore {

// A text answer; nullopt is "none".
using PlatformTextCallback = std::function<void(const std::optional<std::string>&)>;
using PlatformBytesCallback = std::function<void(const std::optional<std::vector<std::uint8_t>>&)>;
using PlatformFileListCallback = std::function<void(const std::optional<std::vector<std::string>>&)>;
// May be empty.
using PlatformReadyCallback = std::function<void()>;

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;

  // 0: can serve requests now.
  virtual bool IsReady() = 0;
  // 1: connect or sign in; call onReady (when set) once ready, or ignore the call.
  virtual void Connect(PlatformReadyCallback onReady) = 0;
  // 2, 3: shows web pages itself.
  virtual bool CanOpenUrl() = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  // 4
  virtual bool IsSignedIn() = 0;
  // 5: the platform shows its own text-entry keyboard.
  virtual bool HasNativeTextInput() = 0;
  // 6
  virtual bool AreOnlineFeaturesEnabled() = 0;
  // 7, 8
  virtual void BeginInitialise() = 0;
  virtual bool IsInitialised() = 0;
  // 9, 10: user ids of result lists to names.
  virtual bool SupportsUserNames() = 0;
  virtual void ResolveUserNames(const std::string& ids, PlatformTextCallback onNames) = 0;
  // 11 to 14
  virtual bool IsAchievementUnlocked(std::int32_t id) = 0;
  virtual bool UnlockAchievement(std::int32_t id) = 0;
  virtual void SetAchievementProgress(std::int32_t id, float progress) = 0;
  virtual void SetStat(const std::string& name, std::int32_t value) = 0;
  // 15 to 21: cloud files. A read or list answered true promises exactly one callback, now or
  // later on the main thread; one answered false must not call it.
  virtual void WriteCloudText(const std::string& fileName, const std::string& content) = 0;
  virtual void WriteCloudBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) = 0;
  virtual bool ReadCloudText(const std::string& fileName, PlatformTextCallback onText) = 0;
  virtual bool ReadCloudBytes(const std::string& fileName, PlatformBytesCallback onBytes) = 0;
  virtual bool ListCloudFiles(PlatformFileListCallback onFiles) = 0;
  virtual void DeleteCloudFile(const std::string& fileName) = 0;
  virtual bool IsCloudBusy() = 0;
  // 22
  virtual void Configure(std::int32_t number) = 0;
  // 23: the signed-in user's name; none or empty when there is none.
  virtual std::optional<std::string> GetUserName() = 0;
  // 24, 25
  virtual bool IsHandheld() = 0;
  virtual bool IsStandardConfirmLayout() = 0;
};

}  // namespace gamecore

// A platform back-end for tests: answers as told, keeps cloud files in memory, records every
// call, and can hold read and list answers back until the test releases them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamecore/platform/platform_backend.h"

namespace gamecore::testing {

class FakePlatformBackend : public PlatformBackend {
 public:
  // Answers of the questions.
  bool ready = true;
  bool canOpenUrl = false;
  bool signedIn = true;
  bool nativeTextInput = false;
  bool onlineFeatures = true;
  bool initialised = true;
  bool supportsUserNames = false;
  bool achievementUnlocked = false;
  bool unlockAccepted = true;
  bool cloudBusy = false;
  bool handheld = false;
  bool standardConfirmLayout = false;
  std::optional<std::string> userName;
  // Connect calls its callback at once when set.
  bool readyOnConnect = false;
  // Read and list requests are taken (answered true) when set.
  bool takesCloudRequests = true;
  // Taken requests are answered at once when set, else held until AnswerHeld().
  bool answerAtOnce = true;

  // The cloud: a text read of a missing file answers the empty text, a bytes read none.
  std::map<std::string, std::string> cloudTexts;
  std::map<std::string, std::vector<std::uint8_t>> cloudBytes;

  // Every call as "Operation" or "Operation:argument", in order.
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, std::string>> textWrites;
  std::vector<std::string> openedUrls;

  int CallCount(const std::string& call) const;
  int WritesTo(const std::string& fileName) const;
  // Runs the held answers in the order they were asked; returns how many ran.
  int AnswerHeld();
  std::size_t HeldCount() const { return held_.size(); }

  bool IsReady() override;
  void Connect(PlatformReadyCallback onReady) override;
  bool CanOpenUrl() override;
  void OpenUrl(const std::string& url) override;
  bool IsSignedIn() override;
  bool HasNativeTextInput() override;
  bool AreOnlineFeaturesEnabled() override;
  void BeginInitialise() override;
  bool IsInitialised() override;
  bool SupportsUserNames() override;
  void ResolveUserNames(const std::string& ids, PlatformTextCallback onNames) override;
  bool IsAchievementUnlocked(std::int32_t id) override;
  bool UnlockAchievement(std::int32_t id) override;
  void SetAchievementProgress(std::int32_t id, float progress) override;
  void SetStat(const std::string& name, std::int32_t value) override;
  void WriteCloudText(const std::string& fileName, const std::string& content) override;
  void WriteCloudBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) override;
  bool ReadCloudText(const std::string& fileName, PlatformTextCallback onText) override;
  bool ReadCloudBytes(const std::string& fileName, PlatformBytesCallback onBytes) override;
  bool ListCloudFiles(PlatformFileListCallback onFiles) override;
  void DeleteCloudFile(const std::string& fileName) override;
  bool IsCloudBusy() override;
  void Configure(std::int32_t number) override;
  std::optional<std::string> GetUserName() override;
  bool IsHandheld() override;
  bool IsStandardConfirmLayout() override;

 private:
  void Answer(std::function<void()> answer);

  std::vector<std::function<void()>> held_;
};

}  // namespace gamecore::testing

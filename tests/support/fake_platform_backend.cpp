// The test platform back-end.
#include "tests/support/fake_platform_backend.h"

#include <algorithm>

namespace gamecore::testing {

// Stands in for a platform by logging each operation in calls and then answering from public
// fields or in-memory maps. Name, read and list requests pass through Answer, which runs the reply
// at once or keeps it in held_ until AnswerHeld. Writes and deletes take effect immediately, so a
// held read sees the cloud as it is on release, not as it was when asked. CallCount compares whole
// log entries, so an operation logged with an argument must be looked up with that argument.
int FakePlatformBackend::CallCount(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Counts text writes only, since WriteCloudBytes adds nothing to textWrites.
int FakePlatformBackend::WritesTo(const std::string& fileName) const {
  return static_cast<int>(std::count_if(textWrites.begin(), textWrites.end(),
                                        [&](const auto& w) { return w.first == fileName; }));
}

int FakePlatformBackend::AnswerHeld() {
  std::vector<std::function<void()>> answers;
  // Emptying held_ first keeps the loop valid when an answer makes a new request: that one lands
  // in held_, waits for the next AnswerHeld and is not counted in this one.
  answers.swap(held_);
  for (auto& answer : answers) answer();
  return static_cast<int>(answers.size());
}

void FakePlatformBackend::Answer(std::function<void()> answer) {
  // The flag is read when the request is made, so setting it later does not release answers
  // already held.
  if (answerAtOnce) {
    answer();
  } else {
    held_.push_back(std::move(answer));
  }
}

bool FakePlatformBackend::IsReady() {
  calls.push_back("IsReady");
  return ready;
}

void FakePlatformBackend::Connect(PlatformReadyCallback onReady) {
  calls.push_back("Connect");
  // The callback runs before Connect returns or is dropped; it is not put in held_.
  if (readyOnConnect && onReady) onReady();
}

bool FakePlatformBackend::CanOpenUrl() {
  calls.push_back("CanOpenUrl");
  return canOpenUrl;
}

void FakePlatformBackend::OpenUrl(const std::string& url) {
  calls.push_back("OpenUrl:" + url);
  openedUrls.push_back(url);
}

bool FakePlatformBackend::IsSignedIn() {
  calls.push_back("IsSignedIn");
  return signedIn;
}

bool FakePlatformBackend::HasNativeTextInput() {
  calls.push_back("HasNativeTextInput");
  return nativeTextInput;
}

bool FakePlatformBackend::AreOnlineFeaturesEnabled() {
  calls.push_back("AreOnlineFeaturesEnabled");
  return onlineFeatures;
}

void FakePlatformBackend::BeginInitialise() { calls.push_back("BeginInitialise"); }

bool FakePlatformBackend::IsInitialised() {
  calls.push_back("IsInitialised");
  return initialised;
}

bool FakePlatformBackend::SupportsUserNames() {
  calls.push_back("SupportsUserNames");
  return supportsUserNames;
}

// Answers with the ids themselves as the names. It follows answerAtOnce but not
// takesCloudRequests, and the ids are copied so a held answer does not depend on the caller's
// string.
void FakePlatformBackend::ResolveUserNames(const std::string& ids, PlatformTextCallback onNames) {
  calls.push_back("ResolveUserNames:" + ids);
  Answer([onNames, ids] {
    if (onNames) onNames(ids);
  });
}

bool FakePlatformBackend::IsAchievementUnlocked(std::int32_t id) {
  calls.push_back("IsAchievementUnlocked:" + std::to_string(id));
  return achievementUnlocked;
}

// Only reports unlockAccepted; achievementUnlocked stays as the test set it.
bool FakePlatformBackend::UnlockAchievement(std::int32_t id) {
  calls.push_back("UnlockAchievement:" + std::to_string(id));
  return unlockAccepted;
}

void FakePlatformBackend::SetAchievementProgress(std::int32_t id, float progress) {
  // to_string prints a float with six decimals, so id 3 at 0.5 is logged as
  // "SetAchievementProgress:3=0.500000", and an expected entry has to match that.
  calls.push_back("SetAchievementProgress:" + std::to_string(id) + "=" + std::to_string(progress));
}

void FakePlatformBackend::SetStat(const std::string& name, std::int32_t value) {
  calls.push_back("SetStat:" + name + "=" + std::to_string(value));
}

void FakePlatformBackend::WriteCloudText(const std::string& fileName, const std::string& content) {
  calls.push_back("WriteCloudText:" + fileName);
  // textWrites keeps the history and cloudTexts the latest content: two writes to one file give
  // two entries here and one there.
  textWrites.emplace_back(fileName, content);
  cloudTexts[fileName] = content;
}

void FakePlatformBackend::WriteCloudBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  calls.push_back("WriteCloudBytes:" + fileName);
  cloudBytes[fileName] = bytes;
}

bool FakePlatformBackend::ReadCloudText(const std::string& fileName, PlatformTextCallback onText) {
  calls.push_back("ReadCloudText:" + fileName);
  // A refused request is still logged, but its callback is neither run nor held.
  if (!takesCloudRequests) return false;
  // The lookup happens when the answer runs and goes through this, so the backend must still exist
  // at that point.
  Answer([this, fileName, onText] {
    auto it = cloudTexts.find(fileName);
    onText(it == cloudTexts.end() ? std::string() : it->second);
  });
  return true;
}

bool FakePlatformBackend::ReadCloudBytes(const std::string& fileName, PlatformBytesCallback onBytes) {
  calls.push_back("ReadCloudBytes:" + fileName);
  if (!takesCloudRequests) return false;
  Answer([this, fileName, onBytes] {
    auto it = cloudBytes.find(fileName);
    // The optional lets the caller tell a missing file from one stored with no bytes.
    onBytes(it == cloudBytes.end() ? std::nullopt : std::optional<std::vector<std::uint8_t>>(it->second));
  });
  return true;
}

bool FakePlatformBackend::ListCloudFiles(PlatformFileListCallback onFiles) {
  calls.push_back("ListCloudFiles");
  if (!takesCloudRequests) return false;
  Answer([this, onFiles] {
    std::vector<std::string> names;
    // Text names come first, then byte names, each group in map order: text "b" and bytes "a" list
    // as b, a. A name present in both maps is listed twice.
    for (const auto& [name, text] : cloudTexts) names.push_back(name);
    for (const auto& [name, bytes] : cloudBytes) names.push_back(name);
    onFiles(names);
  });
  return true;
}

void FakePlatformBackend::DeleteCloudFile(const std::string& fileName) {
  calls.push_back("DeleteCloudFile:" + fileName);
  // A name may exist in either map or both, so both are cleared; erasing an absent key does
  // nothing.
  cloudTexts.erase(fileName);
  cloudBytes.erase(fileName);
}

bool FakePlatformBackend::IsCloudBusy() {
  calls.push_back("IsCloudBusy");
  return cloudBusy;
}

void FakePlatformBackend::Configure(std::int32_t number) { calls.push_back("Configure:" + std::to_string(number)); }

std::optional<std::string> FakePlatformBackend::GetUserName() {
  calls.push_back("GetUserName");
  return userName;
}

bool FakePlatformBackend::IsHandheld() {
  calls.push_back("IsHandheld");
  return handheld;
}

bool FakePlatformBackend::IsStandardConfirmLayout() {
  calls.push_back("IsStandardConfirmLayout");
  return standardConfirmLayout;
}

}  // namespace gamecore::testing

// ProgressStore and ProgressData: the document form, rejected values, versions, saves and the
// cloud copy.
#include "gamecore/core/progress_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "gamecore/core/core_names.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/build_secrets.h"
#include "gamecore/foundation/string_cipher.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/core/level_record_sample.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

namespace names = core_names;
using engine::LogType;
// Tests saved progress at two levels. The first suite writes ProgressData to an IniDocument and
// reads it back under this pass phrase, damaging single values on the way. The second starts a
// ProgressStore on a fake platform backend and follows the data between memory, the file and the
// cloud copy. Collections are stored as encrypted hex text, while the version and the largest
// network are plain numbers, which lets the tests edit or remove them directly.
constexpr char kPass[] = "test pass phrase";

// Every field except the version gets a value that differs from an empty one, so a key that is
// lost or swapped with another shows up. The version keeps its default, which is written as 1.
ProgressData SampleData() {
  ProgressData data;
  data.bestResults[{"meadow", 0}] = {120, true};
  data.achievements = {1, 4};
  data.markedLevels = {"m1"};
  data.usedUnlockables = {3};
  data.otherLevels = {"o1", "o2"};
  data.completedGoalTypes = {2, 5};
  data.largestNetwork = 17;
  return data;
}

// Compares field by field, so a failure names the field. A field added to ProgressData must be
// added here too, or these tests will not compare it.
void ExpectEqual(const ProgressData& a, const ProgressData& b) {
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.bestResults, b.bestResults);
  EXPECT_EQ(a.achievements, b.achievements);
  EXPECT_EQ(a.markedLevels, b.markedLevels);
  EXPECT_EQ(a.usedUnlockables, b.usedUnlockables);
  EXPECT_EQ(a.otherLevels, b.otherLevels);
  EXPECT_EQ(a.completedGoalTypes, b.completedGoalTypes);
  EXPECT_EQ(a.largestNetwork, b.largestNetwork);
}

// Encrypts the bytes and then turns them into hex, as a stored value is. Because any bytes are
// taken, a damaged stream can sit under valid encryption, and then the stream reader has to refuse
// it.
std::string Hex(const NrbfCollections::Bytes& plain, const std::string& pass = kPass) {
  return *IniDocument::BytesToHex(StringCipher::EncryptBytes(plain, pass));
}

class ProgressDataTest : public testing::GameTest {};

TEST_F(ProgressDataTest, WritesAllEightKeysAndReadsThemBack) {
  IniDocument document;
  document.LoadFromText("");
  SampleData().WriteTo(document, kPass);
  for (const std::string& key : ProgressStore::Keys()) EXPECT_TRUE(document.HasKey(names::kProgressSection, key)) << key;
  EXPECT_EQ(document.GetString(names::kProgressSection, names::kVersionKey, ""), "1");
  EXPECT_EQ(document.GetString(names::kProgressSection, names::kLargestNetworkKey, ""), "17");

  IniDocument reread;
  // The second document is built from the first one's text, so the values really pass through the
  // written form.
  reread.LoadFromText(*document.Text());
  ProgressData data;
  data.ReadFrom(reread, kPass);
  ExpectEqual(data, SampleData());
}

TEST_F(ProgressDataTest, AnEmptyDocumentLoadsEmptyAndVersionTwoEmptiesAllButTheLargestNetwork) {
  IniDocument empty;
  empty.LoadFromText("");
  // Starting from filled data shows that reading a document without keys clears the fields. That
  // differs from a key whose value is present but rejected, which leaves its field alone.
  ProgressData fresh = SampleData();
  fresh.ReadFrom(empty, kPass);
  ExpectEqual(fresh, [] {
    ProgressData d;
    // A missing version reads as 0, not as the default a new ProgressData carries.
    d.version = 0;
    return d;
  }());

  IniDocument document;
  document.LoadFromText("");
  SampleData().WriteTo(document, kPass);
  // Just the number changes; the collections are still stored and well formed. Their absence after
  // reading therefore comes from the version, and the largest network of 17 is read in spite of
  // it.
  document.SetInt(names::kProgressSection, names::kVersionKey, 2);
  ProgressData data;
  data.ReadFrom(document, kPass);
  EXPECT_EQ(data.version, 2);
  EXPECT_EQ(data.largestNetwork, 17);
  EXPECT_TRUE(data.bestResults.empty());
  EXPECT_TRUE(data.achievements.empty());
  EXPECT_TRUE(data.otherLevels.empty());
  EXPECT_TRUE(data.completedGoalTypes.empty());
}

TEST_F(ProgressDataTest, ARejectedValueKeepsItsCollectionAndTheRestIsRead) {
  const NrbfCollections::Bytes goal = NrbfCollections::WriteIntList({9}, NrbfCollections::IntList::GoalTypes);
  NrbfCollections::Bytes shortStream(goal.begin(), goal.end() - 3);
  NrbfCollections::Bytes trailing = goal;
  trailing.push_back(0x0b);
  // The first value is not hex and the second is encrypted with another pass phrase. The other
  // four decrypt properly, so the strict stream reader has to refuse them for their type or their
  // length.
  const std::vector<std::pair<const char*, std::string>> values = {
      {"bad hex", "zz12"},
      {"another pass phrase", Hex(goal, "another")},
      {"another collection's stream", Hex(NrbfCollections::WriteStringList({"x"}))},
      {"another list's stream", Hex(NrbfCollections::WriteIntList({9}, NrbfCollections::IntList::AchievementIds))},
      {"a short stream", Hex(shortStream)},
      {"trailing bytes", Hex(trailing)},
  };
  for (const auto& [name, value] : values) {
    IniDocument document;
    document.LoadFromText("");
    SampleData().WriteTo(document, kPass);
    document.SetString(names::kProgressSection, names::kCompletedGoalTypesKey, value);
    ProgressData data;
    // 42 occurs neither in the sample nor in the bad streams, so finding it afterwards proves that
    // the field was left alone, not cleared or partly filled.
    data.completedGoalTypes = {42};
    data.ReadFrom(document, kPass);
    EXPECT_EQ(data.completedGoalTypes, std::vector<std::int32_t>{42}) << name;
    EXPECT_EQ(data.otherLevels, SampleData().otherLevels) << name;
    EXPECT_EQ(data.largestNetwork, 17) << name;
  }
  // Each rejected value logs one warning that names its key, which makes six for the six rows.
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "completedGoalTypes"), static_cast<int>(values.size()));
}

TEST_F(ProgressDataTest, ReadingMarksTheAchievementManagersEntries) {
  // The manager has to exist before the read, because the read itself marks its entries. The
  // sample holds 1 and 4, so entry 2 must stay locked.
  AchievementManager* manager = engine::GameObject::Create("achievements")->AddComponent<AchievementManager>();
  IniDocument document;
  document.LoadFromText("");
  SampleData().WriteTo(document, kPass);
  ProgressData data;
  data.ReadFrom(document, kPass);
  EXPECT_TRUE(manager->AchievementEntries[1].Unlocked);
  EXPECT_TRUE(manager->AchievementEntries[4].Unlocked);
  EXPECT_FALSE(manager->AchievementEntries[2].Unlocked);
}

TEST_F(ProgressDataTest, WritingSavesOnceWithAllKeysOfOneSave) {
  const std::filesystem::path path = harness().DataFolder() / "p.ini";
  IniDocument document;
  document.OpenFile(path);
  SampleData().WriteTo(document, kPass);
  // WriteTo holds auto save back while it sets the keys, so that the file gets one complete save,
  // and afterwards must put the setting back for later single changes.
  EXPECT_TRUE(document.AutoSave());  // restored after writing
  IniDocument reread;
  reread.LoadFromText(ReadWholeFile(path));
  ProgressData data;
  data.ReadFrom(reread, kPass);
  ExpectEqual(data, SampleData());
}

class ProgressStoreTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The backend is registered before a store can start, since a starting store asks for its
    // cloud copy at once.
    PlatformServices::Register(&cloud);
  }
  ProgressStore* StartStore() {
    store = engine::GameObject::Create("progress")->AddComponent<ProgressStore>();
    // One frame lets the new component start, which is when it loads the file and reads the cloud
    // copy.
    StepFrames(1);
    return store;
  }
  // The file name constant begins with a slash, as the path checked below shows, so plain
  // concatenation gives the full path.
  std::string FilePath() { return harness().DataFolder().string() + names::kProgressFileName; }
  static std::string CloudText(const ProgressData& data) {
    IniDocument document;
    document.LoadFromText("");
    // The store decrypts with the build's own pass phrase, so text made with the test phrase would
    // have its collections rejected.
    data.WriteTo(document, BuildSecrets::ProgressPassPhrase());
    return *document.Text();
  }

  // Registered by address, so it has to live as long as the fixture; a local in SetUp would be
  // gone before the store used it.
  testing::FakePlatformBackend cloud;
  ProgressStore* store = nullptr;
};

TEST_F(ProgressStoreTest, FreshStartIsEmptyAndLoadedAndTheFileLiesInItsFolder) {
  StartStore();
  EXPECT_EQ(ProgressStore::Instance(), store);
  EXPECT_TRUE(store->IsLoaded());
  EXPECT_TRUE(store->Data.achievements.empty());
  EXPECT_EQ(store->FilePath(), harness().DataFolder().string() + "/progress/progress.ini");
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
  EXPECT_EQ(cloud.CallCount(std::string("ReadCloudText:") + names::kProgressCloudName), 1);
}

TEST_F(ProgressStoreTest, SaveRoundTripsThroughTheFileAndASecondSaveWithoutChangePushesNothing) {
  StartStore();
  store->Data = SampleData();
  store->Save();
  EXPECT_EQ(cloud.WritesTo(names::kProgressCloudName), 1);
  const std::string file = ReadWholeFile(FilePath());
  EXPECT_EQ(cloud.textWrites.back().second, file);
  // Nothing has changed since the last save, so the push count stays at 1 and the file keeps the
  // same bytes.
  store->Save();
  EXPECT_EQ(cloud.WritesTo(names::kProgressCloudName), 1);
  EXPECT_EQ(ReadWholeFile(FilePath()), file);
  store->Data.markedLevels.push_back("m2");
  store->Save();
  EXPECT_EQ(cloud.WritesTo(names::kProgressCloudName), 2);

  // The old store must be gone before a new one starts. The new one has nothing but the saved data
  // to work from, so equality here shows that the save outlived the object.
  runtime().Destroy(&store->GetGameObject());
  StepFrames(1);
  StartStore();
  ProgressData expected = SampleData();
  expected.markedLevels.push_back("m2");
  ExpectEqual(store->Data, expected);
}

TEST_F(ProgressStoreTest, EveryLoadSendsTheAchievementsAgain) {
  // Set before the store starts, because the copy is read during the start.
  cloud.cloudTexts[names::kProgressCloudName] = CloudText(SampleData());
  StartStore();
  EXPECT_EQ(cloud.CallCount("UnlockAchievement:1"), 1);  // the adopted cloud copy's load
  // Load keeps no note of what was sent before: both ids go out again and each count rises from 1
  // to 2. The platform side must therefore put up with repeated unlocks.
  store->Load();
  EXPECT_EQ(cloud.CallCount("UnlockAchievement:1"), 2);
  EXPECT_EQ(cloud.CallCount("UnlockAchievement:4"), 2);
}

TEST_F(ProgressStoreTest, AnAdoptedCloudCopyIsInTheFileAtOnceAndLaterSavesReachIt) {
  cloud.cloudTexts[names::kProgressCloudName] = CloudText(SampleData());
  StartStore();
  ExpectEqual(store->Data, SampleData());
  // No Save has been called yet, so adopting the copy must itself have written the file.
  EXPECT_EQ(ReadWholeFile(FilePath()), cloud.cloudTexts[names::kProgressCloudName]);
  // Going from 17 to 30 shows that the store still writes to its file after taking over the cloud
  // text, and that the same text reaches the cloud.
  store->Data.largestNetwork = 30;
  store->Save();
  IniDocument reread;
  reread.LoadFromText(ReadWholeFile(FilePath()));
  EXPECT_EQ(reread.GetInt(names::kProgressSection, names::kLargestNetworkKey, 0), 30);
  EXPECT_EQ(cloud.textWrites.back().second, ReadWholeFile(FilePath()));
}

TEST_F(ProgressStoreTest, ACloudCopyLackingAKeyIsNotAdopted) {
  StartStore();
  store->Data = SampleData();
  store->Save();
  const std::string local = ReadWholeFile(FilePath());

  ProgressData other;
  // The cloud data differs from the local data, so even a partial adoption would show in the
  // comparison below.
  other.achievements = {7};
  IniDocument truncated;
  truncated.LoadFromText(CloudText(other));
  std::string text = *truncated.Text();
  const std::size_t at = text.find(std::string(names::kVersionKey) + "=");
  ASSERT_NE(at, std::string::npos);
  // Cuts the whole line including its line end: for "version=1" that is nine characters and the
  // newline. The assertion above keeps a failed search from reaching this point.
  text.erase(at, text.find('\n', at) + 1 - at);
  ExpectLog(LogType::Warning, "lacks 'version'", 1);
  store->OnCloudCopy(text);
  // Adoption is all or nothing: the other keys of the copy could be read, yet neither the data nor
  // the file takes anything from it.
  ExpectEqual(store->Data, SampleData());
  EXPECT_EQ(ReadWholeFile(FilePath()), local);
  store->OnCloudCopy(std::string());  // an empty copy leaves the local data
  ExpectEqual(store->Data, SampleData());
}

}  // namespace
}  // namespace gamecore

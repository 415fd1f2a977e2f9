// SettingsFile: local documents at start, cloud adoption, and pushing only changed texts.
#include "gamecore/foundation/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

namespace fs = std::filesystem;
namespace names = foundation_names;

// Runs the SettingsFile component on real files in the harness's data folder and on a fake cloud
// back-end. A test prepares local files and cloud texts first, registers the back-end, and then
// calls StartStore, because the store opens its documents and asks for both cloud texts as it
// starts. After that it compares three places: the document in memory, the local file and the
// texts the fake received. With answerAtOnce off, the fake holds its answers until AnswerHeld.
class SettingsFileTest : public gamecore::testing::GameTest {
 protected:
  // The name is appended as plain text. With operator/ a name that begins with a separator would
  // replace the folder.
  fs::path SettingsPath() { return harness().DataFolder().string() + names::kSettingsFileName; }
  fs::path BindingsPath() { return harness().DataFolder().string() + names::kBindingsFileName; }

  // Creates the store and runs the frame in which it starts.
  SettingsFile* StartStore() {
    SettingsFile* store = engine::GameObject::Create("settings")->AddComponent<SettingsFile>();
    StepFrames(1);
    return store;
  }

  // Registered by address and only by the tests that want a cloud, so the others run without a
  // back-end.
  testing::FakePlatformBackend cloud;
};

TEST_F(SettingsFileTest, FirstStartCreatesBothFilesAndPushesASavedSettingOnce) {
  PlatformServices::Register(&cloud);
  SettingsFile* store = StartStore();
  EXPECT_EQ(SettingsFile::Instance(), store);
  EXPECT_TRUE(store->IsLoaded());
  EXPECT_EQ(ReadWholeFile(SettingsPath()), "");
  EXPECT_EQ(ReadWholeFile(BindingsPath()), "");
  EXPECT_EQ(cloud.CallCount(std::string("ReadCloudText:") + names::kSettingsCloudName), 1);
  EXPECT_EQ(cloud.CallCount(std::string("ReadCloudText:") + names::kBindingsCloudName), 1);
  EXPECT_TRUE(store->Settings.Path().has_value());  // an empty cloud text keeps the local files

  store->Settings.SetInt("audio", "music", 7);
  store->SaveSettings();
  // A section added to an empty document is preceded by a blank line, and lines end in CR LF.
  EXPECT_EQ(ReadWholeFile(SettingsPath()), "\r\n[audio]\r\nmusic=7\r\n");
  ASSERT_EQ(cloud.WritesTo(names::kSettingsCloudName), 1);
  EXPECT_EQ(cloud.textWrites.back().second, "\r\n[audio]\r\nmusic=7\r\n");
  // The last pushed text is what the next save compares with to decide whether a push is needed.
  EXPECT_EQ(store->LastPushedSettings, "\r\n[audio]\r\nmusic=7\r\n");

  store->SaveSettings();  // no change: no second push
  EXPECT_EQ(cloud.WritesTo(names::kSettingsCloudName), 1);
  store->Settings.SetInt("audio", "music", 8);
  store->SaveSettings();
  EXPECT_EQ(cloud.WritesTo(names::kSettingsCloudName), 2);
}

TEST_F(SettingsFileTest, WithoutABackEndTheStoreRunsOnLocalFiles) {
  SettingsFile* store = StartStore();
  EXPECT_TRUE(store->IsLoaded());
  store->Settings.SetString("general", "language", "de");
  store->SaveSettings();  // the facade drops the cloud write
  EXPECT_EQ(ReadWholeFile(SettingsPath()), "\r\n[general]\r\nlanguage=de\r\n");
}

TEST_F(SettingsFileTest, ANonEmptyCloudTextReplacesTheLocalDocument) {
  WriteFileAtomically(SettingsPath(), "[audio]\r\nmusic=1\r\n");
  cloud.cloudTexts[names::kSettingsCloudName] = "[audio]\r\nmusic=9\r\n[general]\r\nlanguage=fr\r\n";
  cloud.answerAtOnce = false;  // the cloud answers a little later
  PlatformServices::Register(&cloud);
  SettingsFile* store = StartStore();
  // Until the cloud answers, the local document is in use.
  EXPECT_EQ(store->Settings.GetInt("audio", "music", 0), 1);

  // A local write still pending when the cloud text comes is saved into the local file first.
  store->Settings.SetAutoSave(false);
  // Auto-save is off, so this value exists in memory alone until the cloud text arrives.
  store->Settings.SetInt("audio", "sound", 4);
  cloud.AnswerHeld();
  // Adoption saves the outgoing document itself, although auto-save is off; otherwise sound=4
  // would be lost.
  EXPECT_EQ(ReadWholeFile(SettingsPath()), "[audio]\r\nmusic=1\r\nsound=4\r\n\r\n");
  EXPECT_EQ(store->Settings.GetInt("audio", "music", 0), 9);
  EXPECT_EQ(store->Settings.GetString("general", "language", ""), "fr");
  // The cloud text replaces the document and is not merged with it, so the key just saved to the
  // file is gone from memory.
  EXPECT_FALSE(store->Settings.HasKey("audio", "sound"));
  // An adopted document has no path, which is what keeps later saves away from the local file.
  EXPECT_FALSE(store->Settings.Path().has_value());
  EXPECT_TRUE(store->SettingsLoaded);

  // Later writes change the text and the cloud copy, never the local file.
  store->Settings.SetAutoSave(true);
  store->Settings.SetInt("audio", "music", 5);
  store->SaveSettings();
  EXPECT_EQ(ReadWholeFile(SettingsPath()), "[audio]\r\nmusic=1\r\nsound=4\r\n\r\n");
  EXPECT_EQ(cloud.cloudTexts[names::kSettingsCloudName], "[audio]\r\nmusic=5\r\n[general]\r\nlanguage=fr\r\n");

  // The bindings had no cloud copy: they stay local.
  EXPECT_TRUE(store->Bindings.Path().has_value());
}

TEST_F(SettingsFileTest, TheFirstPushAfterAnAdoptionSendsTheAdoptedText) {
  cloud.cloudTexts[names::kSettingsCloudName] = "[a]\r\nk=1\r\n";
  PlatformServices::Register(&cloud);
  SettingsFile* store = StartStore();
  // Nothing was changed, yet this pushes: adopting a text does not record it as the last pushed
  // one.
  store->SaveSettings();
  ASSERT_EQ(cloud.WritesTo(names::kSettingsCloudName), 1);
  EXPECT_EQ(cloud.textWrites.back().second, "[a]\r\nk=1\r\n");
}

TEST_F(SettingsFileTest, AnEmptyCloudBindingsTextKeepsTheLocalBindings) {
  WriteFileAtomically(BindingsPath(), "[keys]\r\njump=32\r\n");
  cloud.cloudTexts[names::kBindingsCloudName] = "";
  PlatformServices::Register(&cloud);
  SettingsFile* store = StartStore();
  // The cloud entry exists but is empty. Adopting it would wipe the key bindings, so the local
  // value 32 must survive.
  EXPECT_EQ(store->Bindings.GetInt("keys", "jump", 0), 32);
  EXPECT_TRUE(store->Bindings.Path().has_value());
  store->ApplyCloudBindings(std::nullopt);  // none is ignored the same way
  EXPECT_TRUE(store->Bindings.Path().has_value());
}

TEST_F(SettingsFileTest, MirrorBindingsPushesOnlyAChangedText) {
  PlatformServices::Register(&cloud);
  SettingsFile* store = StartStore();
  store->MirrorBindings();  // the empty text differs from none: pushed once
  ASSERT_EQ(cloud.WritesTo(names::kBindingsCloudName), 1);
  EXPECT_EQ(cloud.textWrites.back().second, "");
  store->MirrorBindings();
  EXPECT_EQ(cloud.WritesTo(names::kBindingsCloudName), 1);

  // With auto-save off, SetInt writes nothing, and the explicit Save below puts the change into
  // the file.
  store->Bindings.SetAutoSave(false);
  store->Bindings.SetInt("keys", "jump", 32);
  store->Bindings.SetAutoSave(true);
  store->Bindings.Save();
  store->MirrorBindings();
  // Repeats the call with the same text; the total stays at 2, one push for the empty text and one
  // for the change.
  store->MirrorBindings();
  EXPECT_EQ(cloud.WritesTo(names::kBindingsCloudName), 2);
  EXPECT_EQ(cloud.textWrites.back().second, "\r\n[keys]\r\njump=32\r\n");
  EXPECT_EQ(store->LastPushedBindings, "\r\n[keys]\r\njump=32\r\n");
}

TEST_F(SettingsFileTest, AnUnopenableFileIsReportedAndKeptInMemory) {
  // A folder at that path cannot be opened as a file, which forces the failure.
  fs::create_directories(SettingsPath());  // a folder where the file should be
  // Announced before the store starts, since the error is logged during that start.
  ExpectLog(engine::LogType::Error, "kept in memory");
  SettingsFile* store = StartStore();
  EXPECT_TRUE(store->IsLoaded());
  EXPECT_FALSE(store->Settings.Path().has_value());
  store->Settings.SetString("general", "language", "it");
  EXPECT_EQ(store->Settings.GetString("general", "language", ""), "it");
  // The two documents fail separately: the bindings still have their file.
  EXPECT_TRUE(store->Bindings.Path().has_value());
}

TEST_F(SettingsFileTest, ALateCloudAnswerAfterTheStoreIsGoneIsDropped) {
  cloud.cloudTexts[names::kSettingsCloudName] = "[a]\r\nk=1\r\n";
  cloud.answerAtOnce = false;
  PlatformServices::Register(&cloud);
  SettingsFile* store = StartStore();
  runtime().Destroy(&store->GetGameObject());
  // The frame lets the destruction take effect before the answers are released.
  StepFrames(1);
  EXPECT_EQ(SettingsFile::Instance(), nullptr);
  // Both held answers, settings and bindings, are still delivered, and their callbacks must not
  // touch the destroyed store.
  EXPECT_EQ(cloud.AnswerHeld(), 2);
}

}  // namespace
}  // namespace gamecore

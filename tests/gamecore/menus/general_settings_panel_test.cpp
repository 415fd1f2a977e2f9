// GeneralSettingsPanel: load defaults, per-device scale, options and the culture.
#include "gamecore/menus/general_settings_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/hud/dialog_ui.h"
#include "engine/core/application.h"
#include "engine/core/device_info.h"
#include "engine/ui/selectable.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/number_culture.h"
#include "gamecore/foundation/settings_file.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;

// Gives each test a live SettingsFile with an empty document, so a value that a panel reads is the
// default unless the test loads its own text first.
class GeneralSettingsPanelTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    store = GameObject::Create("settings")->AddComponent<SettingsFile>();
    StepFrames(1);
    // Loaded after the frame, so the empty text replaces whatever the component set up while
    // waking.
    store->Settings.LoadFromText("");
  }
  void TearDown() override {
    // These events are static and outlive the test, while the listeners capture counters on the
    // test's stack by reference. Without the removal a later test could call into a dead frame.
    GlobalEvents::UiScaleChanged().RemoveAllListeners();
    GeneralSettingsPanel::HintsOptionChanged().RemoveAllListeners();
    GameTest::TearDown();
  }

  // Returns a panel with its steppers bound but nothing loaded; the tests call Load themselves.
  // BindSteppers comes last because the stepper pointers are filled in after the panel component
  // has been added.
  GeneralSettingsPanel* MakePanel() {
    auto* panel = GameObject::Create("general")->AddComponent<GeneralSettingsPanel>();
    panel->LanguageStepper = GameObject::Create("language")->AddComponent<OptionStepper>();
    panel->ScaleStepper = GameObject::Create("scale")->AddComponent<OptionStepper>();
    for (auto& stepper : panel->OptionSteppers) stepper = GameObject::Create("opt")->AddComponent<OptionStepper>();
    panel->BindSteppers();
    return panel;
  }

  SettingsFile* store = nullptr;
};

TEST_F(GeneralSettingsPanelTest, AnEmptyDocumentTurnsAllFiveOptionsOnAndScaleFull) {
  int scaleEvents = 0;
  GlobalEvents::UiScaleChanged().Add(engine::Delegate<void()>::Lambda([&] { ++scaleEvents; }));
  // Reads false before any load, which proves that the true values below come from Load and its
  // defaults rather than from the initial state of the statics.
  EXPECT_FALSE(GeneralSettingsPanel::ShowAllCatalogueEntries());
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  EXPECT_TRUE(GeneralSettingsPanel::ShowAllCatalogueEntries());
  EXPECT_TRUE(GeneralSettingsPanel::PauseWhenUnfocused());
  EXPECT_TRUE(GeneralSettingsPanel::ShowRangeOnTake());
  EXPECT_TRUE(GeneralSettingsPanel::ShowOffscreenMarkers());
  EXPECT_TRUE(GeneralSettingsPanel::ShowCellHints());
  EXPECT_FLOAT_EQ(GeneralSettingsPanel::UiScale(), 1.0f);
  EXPECT_EQ(scaleEvents, 0);
  EXPECT_FALSE(store->Settings.Dirty());
}

TEST_F(GeneralSettingsPanelTest, ScaleIndexOneGivesThreeQuartersAndOneBroadcast) {
  int scaleEvents = 0;
  GlobalEvents::UiScaleChanged().Add(engine::Delegate<void()>::Lambda([&] { ++scaleEvents; }));
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  // The document keeps the stepper index, not the factor: index 1 acts as 0.75 and is stored as 1.
  // The default, full scale, is index 2.
  panel->ScaleStepper->SetIndex(1);
  EXPECT_FLOAT_EQ(GeneralSettingsPanel::UiScale(), 0.75f);
  EXPECT_EQ(scaleEvents, 1);
  EXPECT_EQ(store->Settings.GetInt(panel->DeviceSection, GeneralSettingsPanel::kScaleKey, -1), 1);
}

TEST_F(GeneralSettingsPanelTest, TwoDevicesSharingADocumentKeepTheirOwnScale) {
  // Set before the panel exists, because the section name is built from it: "machine-a" gives
  // "device-machine-a".
  engine::DeviceInfo::SetUniqueIdentifier("machine-a");
  GeneralSettingsPanel* a = MakePanel();
  a->Load();
  a->ScaleStepper->SetIndex(0);
  // A copy, since DeviceSection is overwritten below and the first machine's section has to be
  // read again at the end.
  const std::string sectionA = a->DeviceSection;
  EXPECT_EQ(sectionA, "device-machine-a");
  a->DeviceSection = "device-machine-b";  // the same document read on the other machine
  a->Load();
  // The second section holds no scale, so the load returns to full size instead of keeping the
  // first machine's choice, whose index 0 is still in the document.
  EXPECT_FLOAT_EQ(GeneralSettingsPanel::UiScale(), 1.0f);
  EXPECT_EQ(store->Settings.GetInt(sectionA, GeneralSettingsPanel::kScaleKey, -1), 0);
}

TEST_F(GeneralSettingsPanelTest, OptionFiveOffWritesAndRaisesOnceReselectingWritesNothing) {
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  int hints = 0;
  // Added after Load, so the count covers the change made below and not anything raised while
  // loading.
  GeneralSettingsPanel::HintsOptionChanged().Add(engine::Delegate<void()>::Lambda([&] { ++hints; }));
  panel->OptionSteppers[4]->SetIndex(0);
  EXPECT_FALSE(GeneralSettingsPanel::ShowCellHints());
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(store->Settings.GetInt("general", GeneralSettingsPanel::kOptionKeys[4], -1), 0);
  // Calls the handler directly, past the stepper, so it is the panel's own check for an unchanged
  // value that keeps the count at 1.
  panel->OnOption5Selected(0);
  EXPECT_EQ(hints, 1);
}

TEST_F(GeneralSettingsPanelTest, StoredCultureNameReachesTheNumberCulture) {
  // The culture name is read from the shared general section, unlike the scale, which has a
  // section for each device.
  store->Settings.LoadFromText("[general]\r\nculture=de-DE\r\nUiScale=9\r\n");
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  EXPECT_EQ(NumberCulture::Name(), "de-DE");
}

TEST_F(GeneralSettingsPanelTest, StoredScaleOutOfRangeFallsBackToTheDefaultWithAWarning) {
  engine::DeviceInfo::SetUniqueIdentifier("x");
  store->Settings.LoadFromText("[device-x]\r\nUiScale=7\r\n");
  // Announced before Load, which logs the warning. The stored 7 is then dropped for index 2, which
  // is full scale.
  ExpectLog(engine::LogType::Warning, "stored interface scale out of range");
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  EXPECT_EQ(panel->ScaleStepper->GetIndex(), 2);
  EXPECT_FLOAT_EQ(GeneralSettingsPanel::UiScale(), 1.0f);
}

TEST_F(GeneralSettingsPanelTest, TheLanguageComesFromTheStoreElseTheSystemElseTheDefault) {
  struct Case {
    const char* stored;
    engine::SystemLanguage system;
    const char* language;
    // -1 means that the expected index is looked up in the stepper's options; zero or more is the
    // expected index itself.
    std::int32_t shownIndex;
  };
  const Case cases[] = {
      {nullptr, engine::SystemLanguage::German, "de", -1},  // a listed system language
      {nullptr, engine::SystemLanguage::Thai, Localization::kDefaultLanguageCode, -1},
      {"ja", engine::SystemLanguage::German, "ja", -1},
      {"xx", engine::SystemLanguage::German, "xx", 0},  // unlisted: the first option shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A null stored code gives an empty document, which makes the panel fall back to the system
    // language and then to the default.
    store->Settings.LoadFromText(c.stored ? std::string("[general]\r\nlanguage=") + c.stored + "\r\n" : "");
    engine::Application::SetSystemLanguage(c.system);
    GeneralSettingsPanel* panel = MakePanel();
    panel->Load();
    EXPECT_EQ(panel->CurrentLanguage, c.language);
    EXPECT_EQ(Localization::CurrentLanguage(), c.language);
    const auto& codes = panel->LanguageStepper->Options;
    const auto listed = std::find(codes.begin(), codes.end(), c.language);
    // For "xx" the search would end at the size of the list, so that case names index 0 outright.
    // The stepper shows the first option while the language in force stays "xx": showing an entry
    // must not select it.
    const std::int32_t expected = c.shownIndex >= 0 ? c.shownIndex : static_cast<std::int32_t>(listed - codes.begin());
    EXPECT_EQ(panel->LanguageStepper->GetIndex(), expected);
    EXPECT_FALSE(store->Settings.Dirty()) << "a load writes nothing";
    // The panel is removed before the next case, so that a single panel is alive while the
    // document and the system language are replaced.
    engine::Runtime::Current().DestroyImmediate(&panel->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(GeneralSettingsPanelTest, ReselectingTheLanguageInForceWritesNothingAndAnotherIsStored) {
  store->Settings.LoadFromText("[general]\r\nlanguage=de\r\n");
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  int changes = 0;
  GlobalEvents::LanguageChanged().Add(engine::Delegate<void()>::Lambda([&] { ++changes; }));
  // Passes the index already shown, which has to leave both the event count and the document
  // untouched.
  panel->OnLanguageSelected(panel->LanguageStepper->GetIndex());
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(store->Settings.Dirty());
  // Goes through the stepper this time, so the binding made in MakePanel is covered along with the
  // handler.
  panel->LanguageStepper->SelectValue("en");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(store->Settings.GetString("general", GeneralSettingsPanel::kLanguageKey, ""), "en");
  EXPECT_EQ(Localization::CurrentLanguage(), "en");
  // TearDown does not clear this event, so the test has to drop its listener, which refers to a
  // local counter.
  GlobalEvents::LanguageChanged().RemoveAllListeners();
}

TEST_F(GeneralSettingsPanelTest, ASecondPanelWakingInOneRunKeepsTheLanguageList) {
  MakePanel();
  // Copied by value before the second panel wakes; a reference could change along with the list
  // and make the comparison below meaningless.
  const std::vector<std::string> codes = Localization::LanguageCodes();
  ASSERT_FALSE(codes.empty());
  EXPECT_NO_THROW(MakePanel());
  EXPECT_EQ(Localization::LanguageCodes(), codes);
}

TEST_F(GeneralSettingsPanelTest, HandleInputLinksTheSelectablesTopToBottom) {
  GeneralSettingsPanel* panel = MakePanel();
  std::vector<engine::ui::Selectable*> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(GameObject::Create("row")->AddComponent<engine::ui::Selectable>());
    panel->Selectables.push_back(rows.back());
  }
  // Links follow the order of Selectables, so the middle row is both the one below the first and
  // the one above the last.
  panel->HandleInput();
  EXPECT_EQ(rows[0]->GetNavigation().selectOnDown.Get(), rows[1]);
  EXPECT_EQ(rows[2]->GetNavigation().selectOnUp.Get(), rows[1]);
}

TEST_F(GeneralSettingsPanelTest, TheResetQuestionClearsTheCurrentRecordOnlyOnYes) {
  MessageDialog* dialog = content::BuildMessageDialog(GameObject::Create("services"));
  auto* levels = GameObject::Create("levels")->AddComponent<LevelStore>();
  StepFrames(1);
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    LevelRecord record;
    record.inProgress = true;
    record.extraIds = {4, 5};
    record.levelFlags = {1};
    record.rounds = 7;
    // Replaces the whole list, so the second pass starts from a filled record again whatever the
    // first answer did to it.
    levels->records.assign(1, record);
    levels->currentIndex = 0;
    GeneralSettingsPanel* panel = MakePanel();
    panel->AskResetCurrentRecord();
    ASSERT_TRUE(dialog->onFirst && dialog->onSecond);
    (yes ? dialog->onFirst : dialog->onSecond)();
    // Read back from the store, because the reset acts on the stored record and not on the local
    // copy. A yes clears the progress flag and both lists but leaves the rounds at 7.
    const LevelRecord& after = *levels->records[0];
    EXPECT_EQ(after.inProgress, !yes);
    EXPECT_EQ(after.extraIds.empty(), yes);
    EXPECT_EQ(after.levelFlags.empty(), yes);
    EXPECT_EQ(after.rounds, 7);
    // The dialog is shared by both passes, so it is closed and given two frames before the next
    // question is asked.
    dialog->Close();
    StepFrames(2);
  }
}

}  // namespace
}  // namespace gamecore

// GeneralSettingsPanel: load defaults, per-device scale, options and the culture.
#include "gamecore/menus/general_settings_panel.h"

#include <gtest/gtest.h>

#include "engine/core/device_info.h"
#include "engine/core/game_object.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/number_culture.h"
#include "gamecore/foundation/settings_file.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;

class GeneralSettingsPanelTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    store = GameObject::Create("settings")->AddComponent<SettingsFile>();
    StepFrames(1);
    store->Settings.LoadFromText("");
  }
  void TearDown() override {
    GlobalEvents::UiScaleChanged().RemoveAllListeners();
    GeneralSettingsPanel::HintsOptionChanged().RemoveAllListeners();
    GameTest::TearDown();
  }

  GeneralSettingsPanel* MakePanel() {
    auto* panel = GameObject::Create("general")->AddComponent<GeneralSettingsPanel>();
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
  panel->ScaleStepper->SetIndex(1);
  EXPECT_FLOAT_EQ(GeneralSettingsPanel::UiScale(), 0.75f);
  EXPECT_EQ(scaleEvents, 1);
  EXPECT_EQ(store->Settings.GetInt(panel->DeviceSection, GeneralSettingsPanel::kScaleKey, -1), 1);
}

TEST_F(GeneralSettingsPanelTest, TwoDevicesSharingADocumentKeepTheirOwnScale) {
  engine::DeviceInfo::SetUniqueIdentifier("machine-a");
  GeneralSettingsPanel* a = MakePanel();
  a->Load();
  a->ScaleStepper->SetIndex(0);
  const std::string sectionA = a->DeviceSection;
  EXPECT_EQ(sectionA, "device-machine-a");
  a->DeviceSection = "device-machine-b";  // the same document read on the other machine
  a->Load();
  EXPECT_FLOAT_EQ(GeneralSettingsPanel::UiScale(), 1.0f);
  EXPECT_EQ(store->Settings.GetInt(sectionA, GeneralSettingsPanel::kScaleKey, -1), 0);
}

TEST_F(GeneralSettingsPanelTest, OptionFiveOffWritesAndRaisesOnceReselectingWritesNothing) {
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  int hints = 0;
  GeneralSettingsPanel::HintsOptionChanged().Add(engine::Delegate<void()>::Lambda([&] { ++hints; }));
  panel->OptionSteppers[4]->SetIndex(0);
  EXPECT_FALSE(GeneralSettingsPanel::ShowCellHints());
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(store->Settings.GetInt("general", GeneralSettingsPanel::kOptionKeys[4], -1), 0);
  panel->OnOption5Selected(0);
  EXPECT_EQ(hints, 1);
}

TEST_F(GeneralSettingsPanelTest, StoredCultureNameReachesTheNumberCulture) {
  store->Settings.LoadFromText("[general]\r\nculture=de-DE\r\nUiScale=9\r\n");
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  EXPECT_EQ(NumberCulture::Name(), "de-DE");
}

TEST_F(GeneralSettingsPanelTest, StoredScaleOutOfRangeFallsBackToTheDefaultWithAWarning) {
  engine::DeviceInfo::SetUniqueIdentifier("x");
  store->Settings.LoadFromText("[device-x]\r\nUiScale=7\r\n");
  ExpectLog(engine::LogType::Warning, "stored interface scale out of range");
  GeneralSettingsPanel* panel = MakePanel();
  panel->Load();
  EXPECT_EQ(panel->ScaleStepper->GetIndex(), 2);
  EXPECT_FLOAT_EQ(GeneralSettingsPanel::UiScale(), 1.0f);
}

}  // namespace
}  // namespace gamecore

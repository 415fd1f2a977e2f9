// AudioSettingsPanel: load from the settings document, handlers, the delayed save and pad steps.
#include "gamecore/menus/audio_settings_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/settings_file.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;
using engine::ui::Slider;
using engine::ui::Text;

// Checks that the volume sliders, their percent texts, the mixer levels and the settings document
// agree with each other. The fixture provides an empty document and a coroutine runner; a test
// that needs a panel calls MakePanel and then Load. A slider change passes through the bound
// handler to the volume, text and mixer, while the write to the document waits as a pending call
// on the runner. Save and the quit path write without that wait.
class AudioSettingsPanelTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    store = GameObject::Create("settings")->AddComponent<SettingsFile>();
    GameObject::Create("runner")->AddComponent<CoroutineRunner>();
    StepFrames(1);
    // The text is loaded after the frame, so nothing the new components do on their first frame
    // can replace the empty document the tests start from.
    store->Settings.LoadFromText("");
  }

  // A panel with its three sliders, value texts and a mixer.
  AudioSettingsPanel* MakePanel() {
    auto* object = GameObject::Create("audio");
    auto* panel = object->AddComponent<AudioSettingsPanel>();
    panel->MasterSlider = GameObject::Create("master")->AddComponent<Slider>();
    panel->GroupOneSlider = GameObject::Create("one")->AddComponent<Slider>();
    panel->GroupTwoSlider = GameObject::Create("two")->AddComponent<Slider>();
    panel->MasterValue = GameObject::Create("mv")->AddComponent<Text>();
    panel->GroupOneValue = GameObject::Create("ov")->AddComponent<Text>();
    panel->GroupTwoValue = GameObject::Create("tv")->AddComponent<Text>();
    panel->Mixer = std::make_shared<engine::AudioMixer>();
    // Binding has to follow the slider assignments above, because the tests move sliders with
    // SetValue and rely on the panel's handlers running.
    panel->BindSliders();
    return panel;
  }

  float Db(AudioSettingsPanel* panel, const char* parameter) { return panel->Mixer->GetFloat(parameter).value(); }

  SettingsFile* store = nullptr;
};

TEST_F(AudioSettingsPanelTest, AnEmptyDocumentLoadsHalfVolumesAndSchedulesNoSave) {
  AudioSettingsPanel* panel = MakePanel();
  panel->Load();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.5f);
  EXPECT_FLOAT_EQ(AudioSettingsPanel::GroupOneVolume(), 0.5f);
  EXPECT_FLOAT_EQ(AudioSettingsPanel::GroupTwoVolume(), 0.5f);
  for (const char* p : {AudioSettingsPanel::kGroupOneParameter, AudioSettingsPanel::kGroupTwoParameter,
                        AudioSettingsPanel::kGroupThreeParameter}) {
    // Half volume in decibels is 20 * log10(0.5) = -6.0206. The third parameter has no slider of
    // its own here, yet it must get a level from Load as well.
    EXPECT_NEAR(Db(panel, p), -6.0206f, 0.001f) << p;
  }
  EXPECT_EQ(panel->MasterValue->GetText(), "50%");
  EXPECT_EQ(panel->GroupTwoValue->GetText(), "50%");
  EXPECT_TRUE(CoroutineRunner::PendingCalls().empty());
  StepFrames(20);
  // After twenty frames the key is still absent, so the 0.5 default was applied without being
  // written back to the document.
  EXPECT_FALSE(store->Settings.HasKey(AudioSettingsPanel::kSection, AudioSettingsPanel::kMasterKey));
}

TEST_F(AudioSettingsPanelTest, StoredZeroOrNanReachesTheMixerAsMinusEighty) {
  store->Settings.LoadFromText("[audio]\r\neffectsVolume=0\r\nmusicVolume=NaN\r\n");
  AudioSettingsPanel* panel = MakePanel();
  panel->Load();
  // The logarithm of 0 is minus infinity and NaN fails every ordered comparison, so both need the
  // fixed floor of -80 before they reach the mixer.
  EXPECT_FLOAT_EQ(Db(panel, AudioSettingsPanel::kGroupTwoParameter), -80.0f);
  EXPECT_FLOAT_EQ(AudioSettingsPanel::LinearToDecibels(std::numeric_limits<float>::quiet_NaN()), -80.0f);
  EXPECT_FLOAT_EQ(AudioSettingsPanel::LinearToDecibels(1.0f), 0.0f);
  // 20 * log10(0.00001) would be -100, so this small but positive value shows the floor also
  // clamps ordinary results.
  EXPECT_FLOAT_EQ(AudioSettingsPanel::LinearToDecibels(0.00001f), -80.0f);
}

TEST_F(AudioSettingsPanelTest, PercentTextTruncates) {
  // 0.999 gives 99.9, which is cut to 99; rounding would show 100% before the slider reaches its
  // end.
  EXPECT_EQ(AudioSettingsPanel::PercentText(0.999f), "99%");
  EXPECT_EQ(AudioSettingsPanel::PercentText(0.5f), "50%");
  EXPECT_EQ(AudioSettingsPanel::PercentText(0.0f), "0%");
  EXPECT_EQ(AudioSettingsPanel::PercentText(1.0f), "100%");
}

TEST_F(AudioSettingsPanelTest, TenChangesWithinTheDelayWriteOnce) {
  AudioSettingsPanel* panel = MakePanel();
  panel->Load();
  for (int i = 1; i <= 10; ++i) {
    // The values run from 0.05 to 0.5, one per frame, so each step is a real change and asks for a
    // save.
    panel->GroupOneSlider->SetValue(0.05f * static_cast<float>(i));
    StepFrames(1);
  }
  EXPECT_EQ(CoroutineRunner::PendingCalls().size(), 1u);
  // Ten frames after the first change nothing is stored yet; the single pending call still holds
  // the write back.
  EXPECT_FALSE(store->Settings.HasKey(AudioSettingsPanel::kSection, AudioSettingsPanel::kGroupOneKey));
  StepFrames(30);
  // The fallback of -1 lies outside the volume range, so a missing key cannot pass for a stored
  // value.
  EXPECT_FLOAT_EQ(store->Settings.GetFloat(AudioSettingsPanel::kSection, AudioSettingsPanel::kGroupOneKey, -1.0f), 0.5f);
  EXPECT_EQ(panel->GroupOneValue->GetText(), "50%");
  EXPECT_NEAR(Db(panel, AudioSettingsPanel::kGroupOneParameter), -6.0206f, 0.001f);
}

TEST_F(AudioSettingsPanelTest, ReapplyingTheSameValueSchedulesNothing) {
  AudioSettingsPanel* panel = MakePanel();
  panel->Load();
  // Load has already applied 0.5, so calling the handlers directly with that value must be
  // recognised as no change and leave the runner empty.
  panel->OnMasterSliderChanged(0.5f);
  panel->OnGroupTwoSliderChanged(0.5f);
  EXPECT_TRUE(CoroutineRunner::PendingCalls().empty());
}

TEST_F(AudioSettingsPanelTest, SaveWritesTheLiveMasterSliderAndBothGroups) {
  AudioSettingsPanel* panel = MakePanel();
  panel->Load();
  panel->MasterSlider->SetValue(0.25f);
  panel->GroupTwoSlider->SetValue(0.75f);
  // Called directly, with no frame for the delayed write. Group one was not moved, so its loaded
  // 0.5 must be written along with the two changed values.
  panel->Save();
  auto& doc = store->Settings;
  EXPECT_FLOAT_EQ(doc.GetFloat("audio", AudioSettingsPanel::kMasterKey, -1.0f), 0.25f);
  EXPECT_FLOAT_EQ(doc.GetFloat("audio", AudioSettingsPanel::kGroupOneKey, -1.0f), 0.5f);
  EXPECT_FLOAT_EQ(doc.GetFloat("audio", AudioSettingsPanel::kGroupTwoKey, -1.0f), 0.75f);
}

TEST_F(AudioSettingsPanelTest, ToggleTintDisablesAndTints) {
  auto* object = GameObject::Create("tint");
  auto* tint = object->AddComponent<ToggleTint>();
  auto* slider = object->AddComponent<Slider>();
  auto* text = object->AddComponent<Text>();
  tint->Target = slider;
  tint->TintGraphic = text;
  // Apply drives both linked objects from one flag: false blocks the slider and darkens the
  // graphic's red channel to 0.3, true restores both.
  tint->Apply(false);
  EXPECT_FALSE(slider->Interactable());
  EXPECT_FLOAT_EQ(text->GetColor().r, 0.3f);
  tint->Apply(true);
  EXPECT_TRUE(slider->Interactable());
  EXPECT_FLOAT_EQ(text->GetColor().r, 1.0f);
}

TEST_F(AudioSettingsPanelTest, QuittingFromTheTitleSavesTheLastChangeAtOnce) {
  AudioSettingsPanel* panel = MakePanel();
  panel->Load();
  GameObject::Create("title")->AddComponent<FrontEndMenu>();
  auto* manager = GameObject::Create("services")->AddComponent<GameManager>();
  panel->GroupOneSlider->SetValue(0.8f);
  // No frame passes: the reporter could close the document as soon as the quit is asked.
  EXPECT_TRUE(manager->OnWantsToQuit()) << "no reporter: the quit passes after the saves";
  // No frame has run since SetValue, so the delayed call cannot have stored 0.8; the value must
  // come from the quit path.
  EXPECT_FLOAT_EQ(store->Settings.GetFloat(AudioSettingsPanel::kSection, AudioSettingsPanel::kGroupOneKey, -1.0f), 0.8f);
}

}  // namespace
}  // namespace gamecore

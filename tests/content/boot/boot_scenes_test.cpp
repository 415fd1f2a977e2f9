// A whole boot over the real scenes, headless, without a platform back-end, on a fresh data
// folder: the chain's order, the end of the boot, the intro-seen flag and the skip prompt.
#include "content/boot/boot_scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "content/boot/main_job_driver.h"
#include "content/hud/hud_scenes.h"
#include "content/menus/title_menu.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "gamecore/core/bootstrapper.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/widgets/option_stepper.h"
#include "engine/ui/graphic.h"
#include "tests/gamecore/input/input_test_support.h"

namespace content {
namespace {

constexpr int kBootFrameCap = 600;

class BootScenesTest : public gamecore::testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // No game server: the play-time reports go unanswered at once, without the network.
    gamecore::GameServerAddress::SetBase("");
    loaded_ = engine::SceneManager::SceneLoaded().Subscribe(
        engine::Delegate<void(engine::Scene)>::Lambda([this](engine::Scene scene) { loads.push_back(scene.Name()); }));
  }
  void TearDown() override {
    loaded_ = engine::Subscription();
    InputTest::TearDown();
  }

  // Starts the boot as the player does and steps until the boot routine has read the flag.
  gamecore::Bootstrapper* StartBoot() {
    engine::SceneManager::LoadSceneAsync(kBootScene);
    StepUntil([] { return gamecore::Bootstrapper::Instance() != nullptr && gamecore::Bootstrapper::Instance()->loadingFinished; },
              kBootFrameCap, "loading finished");
    gamecore::Bootstrapper* boot = gamecore::Bootstrapper::Instance();
    if (boot != nullptr) {
      introFinished = boot->introFinishedObject.Get();
      skipPrompt = boot->skipPrompt.Get();
    }
    return boot;
  }
  static bool BootSceneLoaded() { return engine::SceneManager::GetSceneByName(kBootScene).IsValid(); }
  static MainJobDriver* Driver() { return engine::FindObjectOfType<MainJobDriver>(true); }
  // Steps until the boot scene is gone; the frames it took.
  int StepUntilBootEnds() {
    int frames = 0;
    while (BootSceneLoaded() && frames < kBootFrameCap) {
      Frame();
      ++frames;
    }
    return frames;
  }

  std::vector<std::string> loads;
  engine::GameObject* introFinished = nullptr;
  engine::GameObject* skipPrompt = nullptr;
  engine::Subscription loaded_;
};

TEST_F(BootScenesTest, AFirstStartLoadsTheChainInOrderAndOnlyTheIntrosEndReleasesIt) {
  gamecore::Bootstrapper* boot = StartBoot();
  ASSERT_NE(boot, nullptr);
  EXPECT_FALSE(boot->GetComponent<engine::AudioListener>()->Enabled());
  EXPECT_EQ(loads, (std::vector<std::string>{kBootScene, kServicesScene, kDataScene, kTitleScene}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), kTitleScene);
  ASSERT_NE(gamecore::SettingsFile::Instance(), nullptr);
  EXPECT_TRUE(gamecore::SettingsFile::Instance()->Settings.GetBool(gamecore::Bootstrapper::kIntroSection,
                                                                   gamecore::Bootstrapper::kIntroSeenKey, false));
  // No prompt on a first start: Escape changes nothing, the intro runs to its end.
  Key(engine::Key::Escape, true);
  Frame();
  Key(engine::Key::Escape, false);
  EXPECT_FALSE(skipPrompt->ActiveInHierarchy());
  StepUntil([this] { return introFinished->ActiveInHierarchy(); }, kBootFrameCap, "the intro's end");
  ASSERT_TRUE(introFinished->ActiveInHierarchy());
  EXPECT_TRUE(BootSceneLoaded());
  ASSERT_NE(Driver(), nullptr);
  EXPECT_FALSE(Driver()->Enabled());
  ASSERT_NE(gamecore::IdleTimeout::Instance(), nullptr);
  EXPECT_FALSE(gamecore::IdleTimeout::Instance()->GetGameObject().ActiveInHierarchy()) << "off while the boot runs";
  EXPECT_LE(StepUntilBootEnds(), 3);
  EXPECT_FALSE(BootSceneLoaded());
  // The title's deferred behaviours came on: the driver and the idle object, whose countdown
  // runs from now on.
  EXPECT_TRUE(Driver()->Enabled());
  ASSERT_NE(gamecore::IdleTimeout::Instance(), nullptr);
  EXPECT_TRUE(gamecore::IdleTimeout::Instance()->GetGameObject().ActiveInHierarchy());
  const float countdown = gamecore::IdleTimeout::Instance()->countdown;
  Frame();
  EXPECT_LT(gamecore::IdleTimeout::Instance()->countdown, countdown);
  EXPECT_EQ(harness().CountLogs(engine::LogType::Exception, ""), 0);
  EXPECT_EQ(harness().CountLogs(engine::LogType::Error, ""), 0);
  ASSERT_NE(gamecore::GameManager::Instance(), nullptr);
  EXPECT_TRUE(gamecore::GameManager::Instance()->titleMusicSource->IsPlaying());
  EXPECT_NE(gamecore::FrontEndMenu::Instance(), nullptr);
}

TEST_F(BootScenesTest, FromTheSecondStartThePromptShowsAndEscapeEndsTheWaitAtOnce) {
  {
    std::ofstream settings(harness().DataFolder() / "settings.ini");
    settings << "[" << gamecore::Bootstrapper::kIntroSection << "]\n" << gamecore::Bootstrapper::kIntroSeenKey << "=1\n";
  }
  gamecore::Bootstrapper* boot = StartBoot();
  ASSERT_NE(boot, nullptr);
  Frame();
  EXPECT_TRUE(skipPrompt->ActiveInHierarchy());
  const engine::ui::Sprite* icon = boot->skipPromptIcon->GetSprite();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Name(), "keys/Escape");
  EXPECT_FALSE(introFinished->ActiveInHierarchy());
  Key(engine::Key::Escape, true);
  Frame();
  Key(engine::Key::Escape, false);
  // The wait ended in that frame, long before the intro's end: the title music's step, then the
  // boot scene's unload a frame later.
  EXPECT_FALSE(introFinished->ActiveInHierarchy());
  EXPECT_TRUE(BootSceneLoaded());
  EXPECT_EQ(StepUntilBootEnds(), 1);
  ASSERT_NE(Driver(), nullptr);
  EXPECT_TRUE(Driver()->Enabled());
}

TEST_F(BootScenesTest, InGamepadModeThePromptShowsTheCancelButtonWhichEndsTheWait) {
  {
    std::ofstream settings(harness().DataFolder() / "settings.ini");
    settings << "[" << gamecore::Bootstrapper::kIntroSection << "]\n" << gamecore::Bootstrapper::kIntroSeenKey << "=1\n";
  }
  // A held face button that is not the cancel button: the services' mode detector switches to
  // gamepad mode before the boot sets the prompt's icon.
  const auto pad = AssignedPad();
  PadButton(*pad, engine::GamepadButton::North, true);
  gamecore::Bootstrapper* boot = StartBoot();
  ASSERT_NE(boot, nullptr);
  Frame();
  ASSERT_TRUE(gamecore::InputMode::IsGamepadMode());
  EXPECT_TRUE(skipPrompt->ActiveInHierarchy());
  const gamecore::InputIconLibrary* icons = gamecore::InputIconLibrary::Instance();
  ASSERT_NE(icons, nullptr);
  const engine::ui::Sprite* icon = boot->skipPromptIcon->GetSprite();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon, icons->IconForButton(gamecore::InputPlayer::First, gamecore::CoreHelpers::CancelButtonId()));
  EXPECT_NE(icon->Name(), "keys/Escape");
  PadButton(*pad, engine::GamepadButton::North, false);
  Frame();
  EXPECT_TRUE(BootSceneLoaded()) << "a button other than cancel does not end the wait";
  const engine::GamepadButton cancel = gamecore::CoreHelpers::CancelButtonId() == 2 ? engine::GamepadButton::East
                                                                                   : engine::GamepadButton::South;
  PadButton(*pad, cancel, true);
  Frame();
  PadButton(*pad, cancel, false);
  EXPECT_FALSE(introFinished->ActiveInHierarchy());
  EXPECT_EQ(StepUntilBootEnds(), 1);
}

// A word the way the game's keys are written (CamelCase, or letters ending in a digit) that has
// no text of its own: a label showing its key.
bool LooksLikeAKey(const std::string& word) {
  if (word.empty() || !std::isupper(static_cast<unsigned char>(word.front()))) return false;
  bool lowerSeen = false;
  bool camel = false;
  for (char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    if (std::islower(static_cast<unsigned char>(c))) lowerSeen = true;
    if (std::isupper(static_cast<unsigned char>(c)) && lowerSeen) camel = true;
  }
  return camel || std::isdigit(static_cast<unsigned char>(word.back()));
}

std::vector<std::string> KeysShownIn(const std::string& text) {
  std::vector<std::string> keys;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const std::string word = text.substr(start, end - start);
    if (LooksLikeAKey(word) && !gamecore::Localization::CurrentTable().Contains(word)) keys.push_back(word);
    start = end + 1;
  }
  return keys;
}

// Every text of the title menu, on every settings tab and page, and every stepper's entries
// read as English, none as a key.
TEST_F(BootScenesTest, TheTitleMenuShowsNoKeyInPlaceOfItsText) {
  StartBoot();
  StepUntilBootEnds();
  gamecore::FrontEndMenu* menu = gamecore::FrontEndMenu::Instance();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(gamecore::Localization::CurrentLanguage(), "en");
  menu->ShowPage(gamecore::MenuPage::Settings);
  std::vector<std::string> shown;
  for (const auto* text : menu->GetGameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
    for (const std::string& key : KeysShownIn(text->GetText())) shown.push_back(text->GetGameObject().Name() + ": " + key);
  }
  for (const auto* stepper : menu->GetGameObject().GetComponentsInChildren<gamecore::OptionStepper>(true)) {
    for (const std::string& option : stepper->Options) {
      for (const std::string& key : KeysShownIn(option)) shown.push_back(stepper->GetGameObject().Name() + ": " + key);
    }
  }
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
}

}  // namespace
}  // namespace content

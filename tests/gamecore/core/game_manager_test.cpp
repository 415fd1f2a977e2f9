// The game manager's back handling: Escape or the cancel button closes the text submit dialog
// only while the dialog's input context is on top.
#include "gamecore/core/game_manager.h"

#include <gtest/gtest.h>

#include "content/input/input_ui.h"
#include "content/platform/account_ui.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/platform/text_submit_dialog.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore {
namespace {

class GameManagerTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    content::BuildEventSystem();
    content::BuildPromptIcons();
    dialog = content::BuildTextSubmitDialog();
    engine::GameObject::Create("game")->AddComponent<GameManager>();
    pad = AssignedPad();
    InputContextStack::Push(1);
    StepFrames(1, 0.2);
  }
  void Tap(bool escape, bool cancel) {
    if (escape) Key(engine::Key::Escape, true);
    if (cancel) PadButton(*pad, engine::GamepadButton::South, true);  // cancel of the default layout
    Frame();
    if (escape) Key(engine::Key::Escape, false);
    if (cancel) PadButton(*pad, engine::GamepadButton::South, false);
    Frame();
  }

  TextSubmitDialog* dialog = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
};

TEST_F(GameManagerTest, BackClosesTheTextSubmitDialogWhileItsContextIsOnTop) {
  struct Case {
    bool otherContextOnTop, escape, cancel, closed;
  };
  const Case cases[] = {
      {false, true, false, true},  {false, false, true, true}, {false, false, false, false},
      {true, true, false, false},  {true, false, true, false},
  };
  for (const Case& c : cases) {
    int closes = 0;
    dialog->Show("topic", [&closes] { ++closes; });
    if (c.otherContextOnTop) InputContextStack::Push(2);
    Tap(c.escape, c.cancel);
    EXPECT_EQ(dialog->IsOpen(), !c.closed) << c.otherContextOnTop << c.escape << c.cancel;
    EXPECT_EQ(closes, c.closed ? 1 : 0);
    if (c.otherContextOnTop) InputContextStack::PopIfTop(2);
    if (dialog->IsOpen()) dialog->Close();
    EXPECT_EQ(InputContextStack::GetCurrent(), 1);
  }
}

}  // namespace
}  // namespace gamecore

namespace gamecore {
namespace {

// Each focus change reports once to the session reporter and raises the event with "lost".
TEST_F(GameManagerTest, FocusChangesRaiseTheEventOncePerChange) {
  GameManager* manager = GameManager::Instance();
  std::vector<bool> raised;
  auto subscription = manager->focusChanged.Subscribe(
      engine::Delegate<void(bool)>::Lambda([&raised](bool lost) { raised.push_back(lost); }));
  engine::Application::SetFocused(false);
  Frame();
  engine::Application::SetFocused(true);
  Frame();
  Frame();
  engine::Application::SetFocused(false);
  Frame();
  // The fixture's first frames already saw focus (had focus starts false): one raise with false.
  EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
  subscription.Unsubscribe();
  engine::Application::SetFocused(true);
}

// The back action by the context on top: whether the press was used.
TEST_F(GameManagerTest, HandleBackByContextOnTop) {
  struct Case {
    std::int32_t context;
    bool handled;
  };
  const Case cases[] = {
      {InputContext::Base, false},          {InputContext::EventSequence, false},
      {InputContext::RadialMenu, false},    {InputContext::Credits, false},
      {InputContext::DevConsole, true},     {InputContext::MessageDialog, true},
      {InputContext::LevelComplete, true},  {InputContext::EditorSettings, true},
      {InputContext::CellInspector, true},  {InputContext::TextPanel, true},
  };
  for (const Case& c : cases) {
    InputContextStack::Push(c.context);
    EXPECT_EQ(GameManager::Instance()->HandleBack(), c.handled) << c.context;
    InputContextStack::PopIfTop(c.context);
  }
  // The console's back pops its context.
  InputContextStack::Push(InputContext::DevConsole);
  GameManager::Instance()->HandleBack();
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
}

// Escape in gameplay opens the pause menu object and is consumed; in the credits it stays
// available to other readers in the frame.
TEST_F(GameManagerTest, EscapeOpensThePauseMenuInGameplayAndStaysUnusedInTheCredits) {
  auto* rootObject = engine::GameObject::Create("ui root");
  UiRoot* root = rootObject->AddComponent<UiRoot>();
  auto* pauseObject = engine::GameObject::Create("pause menu");
  pauseObject->SetActive(false);
  root->PauseMenuObject = pauseObject;
  bool seenByLaterReader = false;
  struct Reader : engine::Component {
    bool* seen = nullptr;
    void LateUpdate() override {
      if (InputState::TryConsumeKeyPress(engine::Key::Escape, false)) *seen = true;
    }
  };
  engine::GameObject::Create("reader")->AddComponent<Reader>()->seen = &seenByLaterReader;
  Tap(true, false);
  EXPECT_TRUE(pauseObject->ActiveSelf());
  EXPECT_FALSE(seenByLaterReader);

  pauseObject->SetActive(false);
  InputContextStack::Push(InputContext::Credits);
  Tap(true, false);
  EXPECT_FALSE(pauseObject->ActiveSelf());
  EXPECT_TRUE(seenByLaterReader);
  InputContextStack::PopIfTop(InputContext::Credits);
}

// With no level, no title menu and no reporter (boot), the quit passes at once.
TEST_F(GameManagerTest, QuitDuringBootPasses) { EXPECT_TRUE(GameManager::Instance()->OnWantsToQuit()); }

}  // namespace
}  // namespace gamecore

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/music_fader.h"

namespace gamecore {
namespace {

// What a step of the frame driver finds done when it runs.
struct Seen {
  std::string step;
  bool titleMusic = false;
  bool screenshot = false;
  bool escapeInInput = false;
  double connect = 0.0;
  float gameTime = 0.0f;
};

class FrameOrderProbe : public PointerFrameHook {
 public:
  std::vector<Seen>* seen = nullptr;
  std::function<Seen(const char*)> look;
  void OnPointerFrame() override { seen->push_back(look("pointer")); }
};

class PauseProbe : public engine::Component {
 public:
  std::vector<Seen>* seen = nullptr;
  std::function<Seen(const char*)> look;

 protected:
  void OnEnable() override {
    if (seen != nullptr) seen->push_back(look("back"));
  }
};

// One frame of the driver, seen from the hooks of its steps: the focus event, the gamepad
// pointer's frame hook and the pause menu that Escape opens. Each sees what the steps before it
// did (title music, screenshot, the input step) and not what comes after (the long-frame
// correction, the clock's tick).
TEST_F(GameManagerTest, TheFrameDriverRunsItsStepsInOrder) {
  GameManager* manager = GameManager::Instance();
  auto* music = engine::GameObject::Create("title music");
  manager->titleMusicSource = music->AddComponent<engine::AudioSource>();
  manager->titleMusicFader = music->AddComponent<MusicFader>();
  manager->titleTracks = {MusicTrack{engine::AudioClip::CreateSilent("music/probe", 8000, 1, 80000), 0.0f}};
  content::BuildSoftwareCursor();
  VirtualPointerInput* pointer = content::BuildGamepadPointer();
  pointer->SetEnabled(true);
  auto* rootObject = engine::GameObject::Create("ui root");
  UiRoot* root = rootObject->AddComponent<UiRoot>();
  auto* pauseObject = engine::GameObject::Create("pause menu");
  pauseObject->SetActive(false);
  root->PauseMenuObject = pauseObject;
  Frame();

  const std::filesystem::path shot =
      GameManager::ScreenshotPath(std::chrono::duration_cast<std::chrono::seconds>(
                                      engine::Time::UtcNow().time_since_epoch()).count());
  std::vector<Seen> seen;
  auto look = [&](const char* step) {
    return Seen{step, manager->titleMusicSource->IsPlaying(), std::filesystem::exists(shot),
                InputState::WasKeyPressed(engine::Key::Escape), PlatformServices::GetRegistry().lastConnectTime,
                GameClock::GetGameTime()};
  };
  FrameOrderProbe probe;
  probe.seen = &seen;
  probe.look = look;
  pointer->SetFrameHook(&probe);
  auto* pause = pauseObject->AddComponent<PauseProbe>();
  pause->seen = &seen;
  pause->look = look;
  auto focus = manager->focusChanged.Subscribe(
      engine::Delegate<void(bool)>::Lambda([&](bool) { seen.push_back(look("focus")); }));
  engine::Application::SetFocused(false);
  Frame();
  seen.clear();
  const double connectBefore = PlatformServices::GetRegistry().lastConnectTime;
  const float timeBefore = GameClock::GetGameTime();
  manager->titleMusicSource->Stop();

  engine::Application::SetFocused(true);
  Key(engine::Key::Escape, true);
  Key(engine::Key::F12, true);
  Frame(1.0);  // a long frame
  pointer->SetFrameHook(nullptr);
  focus.Unsubscribe();

  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0].step, "focus");
  EXPECT_FALSE(seen[0].titleMusic);
  EXPECT_FALSE(seen[0].screenshot);
  EXPECT_EQ(seen[1].step, "pointer");
  EXPECT_TRUE(seen[1].titleMusic);
  EXPECT_TRUE(seen[1].screenshot);
  EXPECT_FALSE(seen[1].escapeInInput);
  EXPECT_EQ(seen.back().step, "back");
  EXPECT_TRUE(seen.back().escapeInInput);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.connect, connectBefore) << s.step;
    EXPECT_EQ(s.gameTime, timeBefore) << s.step;
  }
  EXPECT_EQ(PlatformServices::GetRegistry().lastConnectTime, connectBefore + 1.0);
  EXPECT_GT(GameClock::GetGameTime(), timeBefore);
  Key(engine::Key::Escape, false);
  Key(engine::Key::F12, false);
  Frame();
}

// F12 writes one JPEG per press into the screenshots folder, named by the Unix time.
TEST_F(GameManagerTest, TheScreenshotKeyWritesOneJpegPerPress) {
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               engine::Time::UtcNow().time_since_epoch()).count();
  const std::filesystem::path shot = GameManager::ScreenshotPath(now);
  EXPECT_EQ(shot.parent_path(), engine::Application::PersistentDataPath() / "screenshots");
  EXPECT_EQ(shot.filename().string(), "tarnwell-" + std::to_string(now) + ".jpg");
  Key(engine::Key::F12, true);
  Frame();
  Frame();  // held: no second capture
  ASSERT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove(shot);
  Frame();
  EXPECT_FALSE(std::filesystem::exists(shot));
  Key(engine::Key::F12, false);
  Frame();
  Key(engine::Key::F12, true);
  Frame();
  std::ifstream in(shot, std::ios::binary);
  unsigned char magic[3] = {};
  in.read(reinterpret_cast<char*>(magic), 3);
  EXPECT_EQ(magic[0], 0xFF);
  EXPECT_EQ(magic[1], 0xD8);
  EXPECT_EQ(magic[2], 0xFF);
  Key(engine::Key::F12, false);
  Frame();
}

}  // namespace
}  // namespace gamecore

// The player's trace of the message dialog: the shown parts with their glyphs, the refused
// early Enter, the close and the one answer.
#include "player/ui_trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "content/hud/dialog_ui.h"
#include "content/hud/hud_scenes.h"
#include "content/input/input_ui.h"
#include "content/register_all.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_mode_detector.h"
#include "gamecore/input/input_state.h"
#include "player/player.h"

namespace player {
namespace {

// The test boot scene's driver: the input step and the presentation switch each frame, and a
// yes/no in frame showFrame.
class YesNoScript : public engine::Component {
 public:
  // Shared with the test, which reads the count after the run has destroyed this component.
  std::shared_ptr<int> yes;
  std::int64_t showFrame = 3;

 protected:
  void Update() override {
    // The input state is brought up to date first, so that the detector judges this frame's input.
    // Only scenes that add a detector have one, hence the check.
    gamecore::InputState::Update();
    if (gamecore::InputMode::HasDetector()) gamecore::InputMode::Detector()->UpdateMode();
    // Testing for the exact frame shows the dialog once; a later frame would otherwise open it
    // again.
    if (engine::Time::FrameCount() != showFrame) return;
    // The callback takes its own copy of the pointer, so it holds the counter and not this
    // component.
    auto counter = yes;
    gamecore::MessageDialog::Instance()->ShowYesNo("Quit?", "Leave \"now\"", "Yes", "No",
                                                   [counter] { ++*counter; }, nullptr);
  }
};

TEST(UiTraceTest, GlyphNamesAndQuoting) {
  // The name is the part after the slash. Keys keep their capitals, while pad controls go to lower
  // case and lose a closing "Button": "pad0/SouthButton" gives "south", "pad3/LeftShoulder" gives
  // "leftshoulder".
  EXPECT_EQ(UiTrace::GlyphName("keys/Enter"), "Enter");
  EXPECT_EQ(UiTrace::GlyphName("pad0/SouthButton"), "south");
  EXPECT_EQ(UiTrace::GlyphName("pad3/LeftShoulder"), "leftshoulder");
  // Quotes and backslashes get a backslash and a line break becomes the two characters \n, so a
  // quoted text stays on one line of the trace.
  EXPECT_EQ(UiTrace::Quote("a \"b\" \\ c\n"), "\"a \\\"b\\\" \\\\ c\\n\"");
}

TEST(UiTraceTest, AYesNoPrintsItsPartsRefusesTheEarlyEnterAndAnswersOnce) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tarnwell-trace-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "enter.txt";
  // The dialog opens in frame 3. The Enter of frame 4 comes too early and must be ignored; the one
  // of frame 8 must close it, with frames to spare before the limit of 12.
  std::ofstream(script) << "4 key Enter down\n5 key Enter up\n8 key Enter down\n9 key Enter up\n";
  auto yes = std::make_shared<int>(0);
  std::ostringstream out, err;
  RunPlayer({"--input", script.string(), "--frames", "12", "--data-dir", (dir / "data").string()}, out, err,
            [yes] {
              engine::SceneRegistry::Register(content::kBootScene, [yes] {
                engine::GameObject::Create("Driver")->AddComponent<YesNoScript>()->yes = yes;
                content::BuildPromptIcons();
                content::BuildMessageDialog();
              });
            });
  // The output is already in memory, so the folder can go before the checks, and a failed check
  // leaves nothing behind.
  std::filesystem::remove_all(dir);
  const std::string text = out.str();
  EXPECT_NE(text.find("dialog: frame 3: \"Quit?\" | \"Leave \\\"now\\\"\" | [Enter] \"Yes\" | [Escape] \"No\"\n"),
            std::string::npos)
      << text;
  // No line for frame 4 means that the early Enter neither closed the dialog nor changed what it
  // shows.
  EXPECT_EQ(text.find("dialog: frame 4"), std::string::npos) << text;
  EXPECT_NE(text.find("dialog: frame 8: closed\n"), std::string::npos) << text;
  // Exactly one: the refused press must not be counted, nor the accepted one twice.
  EXPECT_EQ(*yes, 1);
}

TEST(UiTraceTest, AYesNoShownAfterAPadPressShowsThePadGlyphsOfThePlatformsLayout) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tarnwell-trace-pad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "pad.txt";
  // Held over two frames: the first press gives the pad to player 0, the next frame reads it.
  std::ofstream(script) << "2 pad 0 connect\n3 pad 0 south down\n5 pad 0 south up\n";
  std::ostringstream out, err;
  RunPlayer({"--input", script.string(), "--frames", "8", "--data-dir", (dir / "data").string()}, out, err, [] {
    engine::SceneRegistry::Register(content::kBootScene, [] {
      engine::GameObject* driver = engine::GameObject::Create("Driver");
      auto* yesNo = driver->AddComponent<YesNoScript>();
      yesNo->yes = std::make_shared<int>(0);
      // One frame after the pad button is released in frame 5, so the mode has already switched to
      // the pad and the held button cannot answer the dialog.
      yesNo->showFrame = 6;
      driver->AddComponent<gamecore::InputModeDetector>();
      content::BuildPromptIcons();
      content::BuildMessageDialog();
    });
  });
  std::filesystem::remove_all(dir);
  // No platform back-end: confirm is the east face, cancel the south face.
  const std::string text = out.str();
  EXPECT_NE(text.find("dialog: frame 6: \"Quit?\" | \"Leave \\\"now\\\"\" | [east] \"Yes\" | [south] \"No\"\n"),
            std::string::npos)
      << text;
}

// Shows one page of the book in frame 3.
class HelpScript : public engine::Component {
 protected:
  void Update() override {
    // The page is asked for in one frame only and then stays open, which lets the test check that
    // an unchanged page is not printed again.
    if (engine::Time::FrameCount() == 3) gamecore::HowToPlayBook::Instance()->ShowPage(33);
  }
};

TEST(UiTraceTest, TheHelpBookPrintsThePageAndABlockPerLine) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tarnwell-trace-help-" + std::to_string(::getpid()));
  std::ostringstream out, err;
  RunPlayer({"--frames", "5", "--data-dir", (dir / "data").string()}, out, err, [] {
    engine::SceneRegistry::Register(content::kBootScene, [] {
      engine::GameObject::Create("Driver")->AddComponent<HelpScript>();
      content::BuildEventSystem();
      content::BuildGamepadPointer();
      content::BuildPromptIcons();
      content::BuildHelpBook();
    });
  });
  std::filesystem::remove_all(dir);
  const std::string text = out.str();
  // Both lines are searched as one text, so the separator must come straight after the page's
  // heading.
  EXPECT_NE(text.find("help: frame 3: page 33 \"Appendix\"\nhelp: frame 3: separator\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("help: frame 4"), std::string::npos) << text;
}

// The idle object switched on as the end of the boot does, with the input step running.
class IdleScript : public engine::Component {
 protected:
  // The driver is created before the idle object, but Start runs only once the whole scene is
  // built, so the instance exists by then.
  void Start() override { gamecore::IdleTimeout::Instance()->GetGameObject().SetActive(true); }
  void Update() override {
    gamecore::InputState::Update();
    if (gamecore::InputMode::HasDetector()) gamecore::InputMode::Detector()->UpdateMode();
  }
};

TEST(UiTraceTest, TheIdleDemoPrintsWhenItStartsAndEnds) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tarnwell-trace-idle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "late_key.txt";
  // The key waits until frame 700 so that the demo can start by itself first. The limit of 720
  // leaves twenty frames in which the end, or an unwanted restart, would show.
  std::ofstream(script) << "700 key Space down\n701 key Space up\n";
  std::ostringstream out, err;
  RunPlayer({"--input", script.string(), "--frames", "720", "--data-dir", (dir / "data").string()}, out, err, [] {
    engine::SceneRegistry::Register(content::kBootScene, [] {
      engine::GameObject* driver = engine::GameObject::Create("Driver");
      driver->AddComponent<gamecore::InputModeDetector>();
      driver->AddComponent<IdleScript>();
      content::BuildIdleTimeout();
    });
  });
  std::filesystem::remove_all(dir);
  const std::string text = out.str();
  const std::size_t on = text.find(": demo on\n");
  const std::size_t off = text.find(": demo off\n");
  // Both positions must be real before they are compared, as npos is the largest value and would
  // make the order check meaningless.
  ASSERT_NE(on, std::string::npos) << text;
  ASSERT_NE(off, std::string::npos) << text;
  EXPECT_LT(on, off);
  // The match at off lies behind its own line's "idle: frame", so this search finds only later
  // lines: the demo must not start again.
  EXPECT_EQ(text.find("idle: frame", off + 1), std::string::npos) << text;
}

}  // namespace
}  // namespace player

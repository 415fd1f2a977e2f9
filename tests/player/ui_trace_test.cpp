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
#include "content/input/input_ui.h"
#include "content/register_all.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "gamecore/input/input_state.h"
#include "player/player.h"

namespace player {
namespace {

// The test boot scene's driver: the input step each frame, and a yes/no in frame 3.
class YesNoScript : public engine::Component {
 public:
  std::shared_ptr<int> yes;

 protected:
  void Update() override {
    gamecore::InputState::Update();
    if (engine::Time::FrameCount() != 3) return;
    auto counter = yes;
    gamecore::MessageDialog::Instance()->ShowYesNo("Quit?", "Leave \"now\"", "Yes", "No",
                                                   [counter] { ++*counter; }, nullptr);
  }
};

TEST(UiTraceTest, GlyphNamesAndQuoting) {
  EXPECT_EQ(UiTrace::GlyphName("keys/Enter"), "Enter");
  EXPECT_EQ(UiTrace::GlyphName("pad0/SouthButton"), "south");
  EXPECT_EQ(UiTrace::GlyphName("pad3/LeftShoulder"), "leftshoulder");
  EXPECT_EQ(UiTrace::Quote("a \"b\" \\ c\n"), "\"a \\\"b\\\" \\\\ c\\n\"");
}

TEST(UiTraceTest, AYesNoPrintsItsPartsRefusesTheEarlyEnterAndAnswersOnce) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tarnwell-trace-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "enter.txt";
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
  std::filesystem::remove_all(dir);
  const std::string text = out.str();
  EXPECT_NE(text.find("dialog: frame 3: \"Quit?\" | \"Leave \\\"now\\\"\" | [Enter] \"Yes\" | [Escape] \"No\"\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("dialog: frame 4"), std::string::npos) << text;
  EXPECT_NE(text.find("dialog: frame 8: closed\n"), std::string::npos) << text;
  EXPECT_EQ(*yes, 1);
}

}  // namespace
}  // namespace player

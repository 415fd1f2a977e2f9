// The player's trace of the level HUD: the buttons line when the HUD first shows, the line of a
// tile coming to hand with the objective rows, and the lines of the speed, the hint, the upgrade
// panel and the HUD's visibility.
#include "player/hud_trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/application.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/menus/general_settings_panel.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace player {
namespace {

// Calls HudTrace once per chosen frame number against a level HUD and compares everything it
// prints. The stub objective supplies the row label and the hint's title and text, while Hold puts
// a tile in the placement controller. The trace object lives for the whole test and prints only
// what differs from its earlier calls, so the expected strings depend on the order of the calls.
class TraceObjective : public gamecore::ObjectiveBase {
 public:
  void Setup(gamecore::ObjectiveHudEntry* entry) override {
    ObjectiveBase::Setup(entry);
    ShowMarker(false);
    SetLabel("Place 3 tiles");
  }
  std::string GetTitle() override { return "First steps"; }
  std::string GetText() override { return "Place a \"tile\""; }
  int GetHelpPage() override { return 2; }

 protected:
  const char* KeyName() const override { return "trace_test"; }
};

class HudTraceTest : public gamecore::testing::LevelHudTest {
 protected:
  void SetUp() override {
    // The expected button rectangles are in pixels of this window size: the double-speed button
    // ends at 1880 by 1060, 40 and 20 pixels inside the 1920 by 1080 corner.
    engine::Screen::SetResolution(1920, 1080, false);
    LevelHudTest::SetUp();
    placement = engine::GameObject::Create("Placement")->AddComponent<gamecore::PlacementController>();
    // The controller only carries HeldTile here; Hold sets that field by hand.
    placement->SetEnabled(false);
    gamecore::GameClock::SetNormalSpeed();
  }
  // A new stream for each call, so the result holds this frame's lines only; what was already
  // reported is remembered in trace.
  std::string Trace(long long frame) {
    std::ostringstream out;
    trace.AfterFrame(frame, out);
    return out.str();
  }
  gamecore::HexTile* Hold(int kind) {
    auto* tile = engine::GameObject::Create("Held")->AddComponent<gamecore::HexTile>();
    tile->kind = kind;
    placement->HeldTile = tile;
    gamecore::GeneralSettingsPanel::HintsOptionChanged().Raise();  // the prompts look again
    return tile;
  }

  HudTrace trace;
  gamecore::PlacementController* placement = nullptr;
};

TEST_F(HudTraceTest, ButtonsOnceThenATileLineWithItsRowsAndLinesOnChange) {
  Record().redraws = 3;
  gamecore::GameHud::RefreshUndoCounter();
  hud->RoundText->SetText("1");
  hud->LivesText->SetText("10");
  hud->ScoreText->SetText("0");
  // No tile is held yet, so the round, lives and score texts set above stay out of the output
  // until frame 3.
  EXPECT_EQ(Trace(1),
            "hud: frame 1: buttons pause 1600 980 1680 1060 | normal 1700 980 1780 1060 | double 1800 980 1880 1060 | "
            "redraw 20 20 280 100\n"
            "hud: frame 1: speed normal\n");
  EXPECT_EQ(Trace(2), "");

  gamecore::ObjectiveRegistry::Add(std::make_shared<TraceObjective>());
  Hold(2);
  EXPECT_EQ(Trace(3),
            "hud: frame 3: hint \"First steps\" | \"Place a \\\"tile\\\"\"\n"
            "hud: frame 3: round \"1\" | lives \"10\" | score \"0\" | redraws \"x3\" | speed normal | strip - - - | "
            "goal - | [Q] [E] [wheel] [LeftAlt]\n"
            "hud: frame 3: row side \"Place 3 tiles\"\n");
  EXPECT_EQ(Trace(4), "");  // the same tile: nothing new

  gamecore::GameClock::SetDoubleSpeed();
  hud->GetGameObject().SetActive(false);
  EXPECT_EQ(Trace(5), "hud: frame 5: hidden\nhud: frame 5: speed double\n");
  hud->GetGameObject().SetActive(true);
  gamecore::ObjectiveRegistry::Clear();
  hud->HintPanel->GetGameObject().SetActive(false);
  StepFrames(1);  // the cleared rows go at the frame's end
  // A new tile object brings the full line again. Its kind 0 leaves only the [LeftAlt] prompt,
  // where kind 2 also had [Q], [E] and [wheel].
  Hold(0);
  EXPECT_EQ(Trace(6),
            "hud: frame 6: shown\nhud: frame 6: hint hidden\n"
            "hud: frame 6: round \"1\" | lives \"10\" | score \"0\" | redraws \"x3\" | speed double | strip - - - | "
            "goal - | [LeftAlt]\n");
}

}  // namespace
}  // namespace player

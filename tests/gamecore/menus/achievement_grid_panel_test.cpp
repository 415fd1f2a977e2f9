// AchievementGridPanel with the 22 achievements in a grid of four columns: the window and the
// selection after each move, the wheel, the texts of hidden and unlocked entries and the icon
// state of each cell's own material.
#include <gtest/gtest.h>

#include "content/menus/achievements_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/menus/achievement_grid_panel.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/platform/achievement_manager.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore::testing {
namespace {

// Drives the achievement panel over 22 entries shown through a window of twelve cells, three rows
// of four. Set-up builds the services first, then the page and panel inside a build scope, runs a
// frame and calls Build, so each test starts with entry 0 selected and the window at the top.
// Moves change the selection and, when it leaves the window, shift the window by whole rows; the
// cells are then filled from it. The tests read the panel's fields and cells directly, and call
// Build again after changing an achievement's flags.
class AchievementGridPanelTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    auto* services = engine::GameObject::Create("Services");
    achievements = services->AddComponent<AchievementManager>();
    services->AddComponent<AssetReferenceHub>();
    sounds = services->AddComponent<FakeSfxPool>();
    engine::GameObject* page = engine::GameObject::Create("Achievements");
    {
      engine::Runtime::BuildScope build;
      panel = page->AddComponent<AchievementGridPanel>();
      content::BuildAchievementsPage(panel, page);
    }
    Frame();
    panel->Build();
  }

  // Selection, window start and window end. The end is exclusive: 0 and 12 mean entries 0 to 11.
  std::array<std::int32_t, 3> State() const { return {panel->selection, panel->windowStart, panel->windowEnd}; }

  AchievementManager* achievements = nullptr;
  FakeSfxPool* sounds = nullptr;
  AchievementGridPanel* panel = nullptr;
};

TEST_F(AchievementGridPanelTest, MovesKeepTheWindowOnTheSelectionAndWrapAtBothEnds) {
  enum class Move { Next, Previous, RowBelow, RowAbove };
  struct Case {
    const char* name;
    std::array<std::int32_t, 3> from;  // selection, window start, window end
    Move move;
    std::array<std::int32_t, 3> to;
  };
  // The last row holds just 20 and 21, so the lowest window is 12 to 24 and runs two past the
  // entries. A row down from 18 would be 22, so it stops at 21. Wrapping keeps the column: 21 is
  // in column 1 and goes to 1, while 2 goes up to 18, the last entry of column 2. Entry 18 lies in
  // the row from 16 to 19, which needs a window of 8 to 20 and not the lowest one.
  const Case cases[] = {
      {"next from 11 scrolls a row", {11, 0, 12}, Move::Next, {12, 4, 16}},
      {"next from 21 wraps to 0", {21, 12, 24}, Move::Next, {0, 0, 12}},
      {"previous from 0 wraps to 21", {0, 0, 12}, Move::Previous, {21, 12, 24}},
      {"row below from 18 stops at 21", {18, 12, 24}, Move::RowBelow, {21, 12, 24}},
      {"row below from 21 wraps to the top", {21, 12, 24}, Move::RowBelow, {1, 0, 12}},
      {"row above from 1 wraps to 21", {1, 0, 12}, Move::RowAbove, {21, 12, 24}},
      {"row above from 2 wraps to 18", {2, 0, 12}, Move::RowAbove, {18, 8, 20}},
      {"row below from 8 scrolls a row", {8, 0, 12}, Move::RowBelow, {12, 4, 16}},
      {"previous above the window scrolls back", {12, 12, 24}, Move::Previous, {11, 8, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fields are written directly, so each case starts from its own state whatever the one
    // before left behind.
    panel->selection = c.from[0];
    panel->windowStart = c.from[1];
    panel->windowEnd = c.from[2];
    switch (c.move) {
      case Move::Next: panel->SelectNext(); break;
      case Move::Previous: panel->SelectPrevious(); break;
      case Move::RowBelow: panel->SelectRowBelow(); break;
      case Move::RowAbove: panel->SelectRowAbove(); break;
    }
    EXPECT_EQ(State(), c.to);
    // The highlighted cell is the selection's.
    ASSERT_TRUE(AchievementGridCell::Current());
    // Cells are numbered within the window, not by achievement: selection 21 with a window from 12
    // is cell 9.
    EXPECT_EQ(AchievementGridCell::Current()->position, panel->selection - panel->windowStart);
  }
}

TEST_F(AchievementGridPanelTest, TheFirstBuildShowsTheFirstTwelveAndPreviousFromZeroLeavesTwoCellsEmpty) {
  EXPECT_EQ(State(), (std::array<std::int32_t, 3>{0, 0, 12}));
  ASSERT_EQ(panel->cells.size(), 12u);
  for (const auto& cell : panel->cells) EXPECT_TRUE(cell->icon->GetGameObject().ActiveSelf());
  panel->SelectPrevious();
  // The window is now 12 to 24, so cells 0 to 9 show entries 12 to 21, and the last two have no
  // entry and hide their icons.
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(panel->cells[i]->icon->GetGameObject().ActiveSelf(), i < 10) << i;
  // A second build keeps the cells.
  const engine::Ref<AchievementGridCell> first = panel->cells[0];
  // Building again resets the selection and the window to the top but reuses the twelve cells,
  // which the comparison with the first cell confirms.
  panel->Build();
  EXPECT_EQ(panel->cells.size(), 12u);
  EXPECT_EQ(panel->cells[0], first);
  EXPECT_EQ(State(), (std::array<std::int32_t, 3>{0, 0, 12}));
}

TEST_F(AchievementGridPanelTest, WheelStepsMoveRowsWithOneSound) {
  struct Case {
    float scroll;
    std::array<std::int32_t, 3> to;
  };
  // From entry 9 (window 0 to 11): one step down, then three up.
  panel->selection = 9;
  panel->Refresh();
  // Counted after the refresh, so the checks below measure just the sounds of the wheel moves.
  const std::size_t before = sounds->played.size();
  // A negative scroll of one unit moves one row down: 9 + 4 = 13, which is outside 0 to 11, so the
  // window shifts to 4 to 16.
  Scroll(0.0f, -ControlsSettingsPanel::ScrollUnit());
  Frame();
  panel->HandleNavigation();
  EXPECT_EQ(State(), (std::array<std::int32_t, 3>{13, 4, 16}));
  EXPECT_EQ(sounds->played.size(), before + 1);
  // Three units in a single frame move three rows, 13 - 12 = 1, and still add one sound rather
  // than three.
  Scroll(0.0f, 3 * ControlsSettingsPanel::ScrollUnit());
  Frame();
  panel->HandleNavigation();
  EXPECT_EQ(panel->selection, 1);
  EXPECT_EQ(sounds->played.size(), before + 2);
}

TEST_F(AchievementGridPanelTest, HiddenLockedAndUnlockedEntriesShowTheirTextsAndIconState) {
  achievements->AchievementEntries[0].Hidden = true;
  achievements->AchievementEntries[1].Hidden = true;
  // Entry 0 is hidden and locked, entry 1 hidden but unlocked. Just the first shows the
  // placeholder texts, since unlocking overrides the hidden flag.
  achievements->AchievementEntries[1].Unlocked = true;
  panel->Build();
  const auto stateOf = [](const AchievementGridCell& cell) {
    // Reads the value from the cell's own material copy. With a shared material, the last cell
    // written would set the icon state for all of them, and the 0 and 1 expected below could not
    // both hold.
    return cell.materialCopy->GetFloat(AchievementGridCell::IconStateProperty());
  };
  EXPECT_EQ(panel->cells[0]->title, Localization::Get(AchievementGridPanel::kHiddenTitleKey));
  EXPECT_EQ(panel->cells[0]->description, Localization::Get(AchievementGridPanel::kHiddenDescriptionKey));
  EXPECT_EQ(panel->cells[1]->title, Localization::Get("achievement." + AchievementIdName(1) + ".title"));
  // Locked without a locked sprite: the sprite at state 0; unlocked: state 1.
  EXPECT_EQ(stateOf(*panel->cells[0]), 0.0f);
  EXPECT_EQ(stateOf(*panel->cells[1]), 1.0f);
  // Each cell has its own material.
  EXPECT_NE(panel->cells[0]->materialCopy.Get(), panel->cells[1]->materialCopy.Get());
  // Build has put the selection back on entry 0, so the panel's title shows the text of the first
  // cell.
  EXPECT_EQ(panel->titleText->GetText(), panel->cells[0]->title);
  // The hidden flag stays set. Unlocking alone, followed by a build, brings out the real title.
  achievements->AchievementEntries[0].Unlocked = true;
  panel->Build();
  EXPECT_EQ(panel->cells[0]->title, Localization::Get("achievement." + AchievementIdName(0) + ".title"));
}

}  // namespace
}  // namespace gamecore::testing

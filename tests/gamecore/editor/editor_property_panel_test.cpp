/*
 * Tests the panel that edits a boost building's level, name and attachment row. A building is a
 * set of BoostBuilding parts that share a level, and the number of parts on the board decides how
 * many levels are offered. Tests lay out buildings, open the panel on one part and compare the
 * levels of every part afterwards.
 */
#include "gamecore/editor/editor_property_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamecore/combat/boost_building.h"
#include "gamecore/editor/editor_list_row.h"
#include "gamecore/widgets/option_stepper.h"
#include "tests/gamecore/editor/editor_test_support.h"

namespace gamecore::testing {
namespace {

class EditorPropertyPanelTest : public EditorTest {
 public:
  // A building of six kind-6 tiles in a row of cells from (0, row), all at the level.
  std::vector<BoostBuilding*> Building(int row, int level, int parts = 6) {
    std::vector<BoostBuilding*> building;
    for (int i = 0; i < parts; ++i) {
      // Six parts take the columns -3 to 2, so buildings in different rows never share a cell.
      auto* part = TileOn({i - 3, row}, 6)->GetGameObject().AddComponent<BoostBuilding>();
      part->level = level;
      building.push_back(part);
    }
    return building;
  }
  // The panel is activated before Setup and gets the tile, not the building part.
  EditorPropertyPanel* Open(BoostBuilding* part) {
    EditorPropertyPanel* panel = editor->propertyPanel.Get();
    panel->GetGameObject().SetActive(true);
    panel->Setup(part->GetGameObject().GetComponent<HexTile>());
    return panel;
  }
  static std::vector<int> Levels(const std::vector<BoostBuilding*>& parts) {
    std::vector<int> levels;
    for (auto* part : parts) levels.push_back(part->level);
    return levels;
  }
};

TEST_F(EditorPropertyPanelTest, ThreeBuildingsOfferThreeLevelsAndAChoiceSwapsTwoBuildings) {
  const auto a = Building(-4, 0);
  const auto b = Building(0, 1);
  const auto c = Building(4, 2);
  EditorPropertyPanel* panel = Open(a[2]);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::PropertyPanel);
  // Opened on a single part, the panel collects all six of its building.
  EXPECT_EQ(panel->buildingParts.size(), 6u);
  EXPECT_EQ(panel->levelStepper->Options, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(panel->levelStepper->LabelText(), "1");
  EXPECT_TRUE(panel->attachmentRow->GetGameObject().ActiveSelf());

  editor->ClearDirty();
  // Index 2 stands for level 2, shown as "3". Building c holds that level, so it takes level 0
  // from a, while b keeps 1. Levels thus stay unique.
  panel->levelStepper->SetIndex(2);  // level 3 for the building of level 0
  EXPECT_EQ(Levels(a), std::vector<int>(6, 2));
  EXPECT_EQ(Levels(b), std::vector<int>(6, 1));
  EXPECT_EQ(Levels(c), std::vector<int>(6, 0));
  // The bonus follows the swap: 20 at level 0 and 40 at level 2.
  EXPECT_EQ(c[0]->bonusPercent, 20);
  EXPECT_EQ(a[0]->bonusPercent, 40);
  EXPECT_TRUE(editor->IsDirty());

  editor->ClearDirty();
  panel->OnLevelChanged();  // the level it already has: no swap, still a change
  EXPECT_EQ(Levels(a), std::vector<int>(6, 2));
  EXPECT_TRUE(editor->IsDirty());

  panel->GetGameObject().SetActive(false);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
  EXPECT_TRUE(editor->hudGroupA->ActiveSelf());
}

TEST_F(EditorPropertyPanelTest, ANameIsStoredTrimmedOnEveryPart) {
  const auto a = Building(0, 0);
  EditorPropertyPanel* panel = Open(a[0]);
  // Only the outer blanks go; the one inside the name stays.
  panel->nameField->SetText("  North Mill ");
  for (auto* part : a) EXPECT_EQ(part->buildingName, "North Mill");
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(EditorPropertyPanelTest, FewerThanSixPartsStillOfferOneLevel) {
  const auto a = Building(0, 0, 5);
  EditorPropertyPanel* panel = Open(a[0]);
  EXPECT_EQ(panel->levelStepper->Options, std::vector<std::string>{"1"});
  // One level is the minimum even with no parts; 18 parts give 18 / 6 = 3.
  EXPECT_EQ(EditorPropertyPanel::LevelOptions(0), std::vector<std::string>{"1"});
  EXPECT_EQ(EditorPropertyPanel::LevelOptions(18).size(), 3u);
}

TEST_F(EditorPropertyPanelTest, ALevelWithoutAnOptionOpensUnchanged) {
  const auto a = Building(-4, 0);
  const auto b = Building(0, 1);
  const auto odd = Building(4, 9);  // a hand-made layout's level
  editor->ClearDirty();
  EditorPropertyPanel* panel = Open(odd[0]);
  EXPECT_EQ(panel->levelStepper->Options, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(panel->levelStepper->LabelText(), "3");  // the nearest option
  // Showing the nearest option must not write it back: the level stays 9 and the layout stays
  // unmarked.
  EXPECT_EQ(Levels(odd), std::vector<int>(6, 9));
  EXPECT_EQ(Levels(a), std::vector<int>(6, 0));
  EXPECT_EQ(Levels(b), std::vector<int>(6, 1));
  EXPECT_FALSE(editor->IsDirty());

  // One part fewer: two options; the kept index 2 is not left outside the shorter list.
  runtime().DestroyImmediate(&a[0]->GetGameObject());
  // 17 parts are left, and 17 / 6 rounds down to 2. Building b has level 1, which is index 1 and
  // reads "2".
  panel = Open(b[0]);
  EXPECT_EQ(panel->levelStepper->Options, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(panel->levelStepper->LabelText(), "2");
  EXPECT_EQ(Levels(b), std::vector<int>(6, 1));
}

}  // namespace
}  // namespace gamecore::testing

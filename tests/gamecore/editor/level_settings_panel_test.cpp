/*
 * Drives the level settings panel through the editor and checks what reaches the layout, the board
 * and the dirty flag. Opening only displays values, texts are stored as they are set, and the seed
 * waits until its editing ends. Shrinking the board removes what stands on the ring it gives up,
 * and removing a tile can also switch off regions or take down a whole boost building. Expected
 * trigger numbers build on the three triggers, 1 to 3, that the fixture starts with.
 */
#include "gamecore/editor/level_settings_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/widgets/option_stepper.h"
#include "tests/gamecore/editor/editor_marker_fixture.h"

namespace gamecore::testing {
namespace {

class LevelSettingsPanelTest : public EditorMarkerTest {
 public:
  LevelSettingsPanel* Open() {
    editor->OpenSettingsPanel();
    return editor->levelSettingsPanel->GetComponent<LevelSettingsPanel>();
  }
  // Closing just deactivates the panel object, so storing a half-typed seed and bringing back the
  // HUD group have to follow from deactivation alone.
  void Close() { editor->levelSettingsPanel->SetActive(false); }
  MapLayoutRecord& Layout() { return session->editedLayout; }
  // Ground on every cell of the square that has no object yet; answers what stood there.
  std::set<const BoardObject*> FillSquare(int half) {
    // Comparing the pointers of two calls shows whether the objects stayed in place; a count
    // couldn't, because the second call refills any cell emptied in between.
    std::set<const BoardObject*> placed;
    for (int x = -half; x <= half; ++x) {
      for (int y = -half; y <= half; ++y) {
        if (HexGridRegistry::ObjectAt({x, y}).Get() == nullptr) ObjectOn({x, y});
        placed.insert(HexGridRegistry::ObjectAt({x, y}).Get());
      }
    }
    return placed;
  }
  static int ObjectsOnRing(int half) {
    int count = 0;
    for (int x = -half; x <= half; ++x) {
      for (int y = -half; y <= half; ++y) {
        // True on the border of the square alone; for half 6 that is 13 * 13 - 11 * 11 = 48 cells.
        const bool ring = std::abs(x) == half || std::abs(y) == half;
        if (ring && HexGridRegistry::ObjectAt({x, y}).Get() != nullptr) ++count;
      }
    }
    return count;
  }
};

TEST_F(LevelSettingsPanelTest, OpeningShowsStoredValuesWithoutWritingAny) {
  struct Case {
    int halfSize, lives;
    const char* size;
    const char* shownLives;
  };
  // Values out of range are shown differently by the two steppers: size goes to the nearer end, 41
  // to 40 and 3 to 5, but lives shows 1 for both 0 and 150.
  for (const Case c : {Case{41, 0, "40", "1"}, Case{3, 150, "5", "1"}, Case{12, 7, "12", "7"}}) {
    SCOPED_TRACE(c.halfSize);
    Layout().shape.halfSize = c.halfSize;
    Layout().startLives = c.lives;
    Layout().textKeyA = "Title";
    Layout().randomSeed = -1;
    editor->ClearDirty();
    LevelSettingsPanel* panel = Open();
    EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::EditorSettings);
    EXPECT_EQ(panel->sizeStepper->LabelText(), c.size);
    EXPECT_EQ(panel->livesStepper->LabelText(), c.shownLives);
    EXPECT_EQ(panel->titleField->Text(), "Title");
    // The seed is stored signed but shown unsigned, so -1 reads as 2^32 - 1.
    EXPECT_EQ(panel->seedField->Text(), "4294967295");
    EXPECT_EQ(Layout().shape.halfSize, c.halfSize);
    EXPECT_EQ(Layout().startLives, c.lives);
    EXPECT_EQ(Layout().randomSeed, -1);
    EXPECT_FALSE(editor->IsDirty());
    Close();
    EXPECT_TRUE(editor->hudGroupA->ActiveSelf());
  }
  EXPECT_EQ(triggers[2]->number, 3);  // nothing outside ±40 went
}

TEST_F(LevelSettingsPanelTest, TabsCycleByKeysUnlessAFieldIsSelectedAndSurviveClosing) {
  LevelSettingsPanel* panel = Open();
  EXPECT_EQ(engine::ui::EventSystem::Current()->CurrentSelectedGameObject(), &panel->titleField->GetGameObject());
  Tap(engine::Key::Q);  // typing into the title
  EXPECT_EQ(panel->currentTab, 0);
  // With the selection off the text field, Q and E switch tabs: Q wraps from tab 0 to 2, and E
  // wraps back to 0.
  UISelection::Select(panel->livesStepper.Get(), true);
  const std::size_t sounds0 = sounds->Played().size();
  Tap(engine::Key::Q);
  EXPECT_EQ(panel->currentTab, 2);
  EXPECT_TRUE(panel->tabPages[2]->ActiveSelf());
  EXPECT_FALSE(panel->tabPages[0]->ActiveSelf());
  EXPECT_EQ(sounds->Played().size(), sounds0 + 1);
  Tap(engine::Key::E);
  EXPECT_EQ(panel->currentTab, 0);
  panel->NextTab();
  EXPECT_EQ(panel->currentTab, 1);
  Close();
  Open();
  EXPECT_EQ(panel->currentTab, 1);
  EXPECT_TRUE(panel->tabPages[1]->ActiveSelf());
}

TEST_F(LevelSettingsPanelTest, TextsAreStoredTrimmedAndTheSeedWhenItsEditingEnds) {
  LevelSettingsPanel* panel = Open();
  panel->titleField->SetText("  Twin Rivers  ");
  EXPECT_EQ(Layout().textKeyA, "Twin Rivers");
  panel->outroField->SetText(" bye ");
  EXPECT_EQ(Layout().outroKey, "bye");
  struct Case {
    const char* typed;
    std::int32_t stored;
    const char* shown;
  };
  Layout().randomSeed = 42;
  // Refused text is replaced by the stored 42 when editing ends, while accepted text stays as
  // typed, blanks included.
  for (const Case c : {Case{"-5", 42, "42"}, Case{"4294967296", 42, "42"}, Case{"", 42, "42"}, Case{"x1", 42, "42"},
                       Case{" +12 ", 12, " +12 "}, Case{"4294967295", -1, "4294967295"}}) {
    SCOPED_TRACE(c.typed);
    editor->ClearDirty();
    engine::ui::InputField* seed = panel->seedField.Get();
    seed->ActivateInputField();
    seed->SetText(c.typed);
    EXPECT_EQ(Layout().randomSeed, 42);  // nothing while typing
    seed->DeactivateInputField();
    EXPECT_EQ(Layout().randomSeed, c.stored);
    EXPECT_EQ(seed->Text(), c.shown);
    EXPECT_EQ(editor->IsDirty(), c.stored != 42);
    Layout().randomSeed = 42;
  }
  // A seed being typed when the panel closes is taken.
  panel->seedField->ActivateInputField();
  panel->seedField->SetText("77");
  Close();
  EXPECT_EQ(Layout().randomSeed, 77);
}

TEST_F(LevelSettingsPanelTest, GrowingAndShrinkingTouchOnlyTheOuterRing) {
  Layout().shape.halfSize = 5;
  const std::set<const BoardObject*> inner = FillSquare(5);
  LevelSettingsPanel* panel = Open();
  ASSERT_EQ(panel->sizeStepper->LabelText(), "5");
  panel->sizeStepper->StepRight();
  EXPECT_EQ(Layout().shape.halfSize, 6);
  EXPECT_EQ(ObjectsOnRing(6), 48);
  EXPECT_EQ(FillSquare(5), inner);
  EXPECT_TRUE(editor->IsDirty());

  HexTile* outer = TileOn({6, 0}, 2);
  const engine::Ref<HexTile> outerRef(outer);
  // Trigger 2 moves onto the ring's ground piece.
  engine::Runtime::Current().DestroyImmediate(triggers[1]);
  // The new trigger takes over number 2 but comes last in the list, hence 1, 3, 2. Once the ring
  // is gone, the remaining 3 has to become 2.
  auto* ringTrigger = HexGridRegistry::ObjectAt({6, 0})->GetGameObject().AddComponent<ProximityEventTrigger>();
  ringTrigger->number = 2;
  ASSERT_EQ(Numbers(), (std::vector<int>{1, 3, 2}));
  editor->ClearDirty();
  panel->sizeStepper->StepLeft();
  Frame();
  EXPECT_EQ(ObjectsOnRing(6), 0);
  EXPECT_FALSE(Live(outerRef));
  EXPECT_EQ(FillSquare(5), inner);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));  // no gap: 3 closed up
  EXPECT_EQ(triggers[2]->number, 2);
  EXPECT_EQ(Markers(marked), (std::vector<std::array<int, 3>>{{0, 1, 0}, {1, 2, 1}}));
  EXPECT_TRUE(Markers(other).empty());
  EXPECT_TRUE(editor->IsDirty());

  editor->ClearDirty();
  panel->OnBoardSizeChanged();  // the same size again: nothing but the flag
  EXPECT_EQ(FillSquare(5), inner);
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(LevelSettingsPanelTest, RemovingAStartTileSwitchesOffOnlyRegionsItAloneKeptAlive) {
  const HexCell startCell{0, -4};
  const std::vector<HexCell> around = HexTile::NeighbourCellsOf(startCell);
  HexTile* start = TileOn(startCell, 5);
  HexTile* lone = TileOn(around[0], 2);  // touches only the removed start tile
  // This tile touches the removed start tile too, but a second one behind it keeps it active. The
  // two tiles must not connect, or lone would stay active through kept.
  HexTile* kept = TileOn(around[3], 2);
  TileOn(HexTile::NeighbourCellsOf(around[3])[3], 5);  // another start tile behind kept
  LevelSettingsPanel::RemoveTile(start);
  EXPECT_FALSE(lone->IsActive());
  EXPECT_TRUE(kept->IsActive());
}

TEST_F(LevelSettingsPanelTest, RemovingOneBoostPartRemovesItsBuildingAndLowersHigherLevels) {
  std::vector<engine::Ref<HexTile>> parts;
  // The three tiles share level 1, and RemoveTile is handed just the first of them.
  for (int i = 0; i < 3; ++i) {
    HexTile* tile = TileOn({i, -5}, 6);
    tile->GetGameObject().AddComponent<BoostBuilding>()->level = 1;
    parts.emplace_back(tile);
  }
  // Number 4 sits on a part that isn't passed to RemoveTile, so its absence at the end shows that
  // the other parts take their triggers with them. As the highest number it leaves no gap to
  // close.
  TriggerOn(parts[2].Get(), 4);
  auto* higher = TileOn({0, 5}, 6)->GetGameObject().AddComponent<BoostBuilding>();
  higher->level = 2;
  auto* lower = TileOn({4, 5}, 6)->GetGameObject().AddComponent<BoostBuilding>();
  lower->level = 0;
  LevelSettingsPanel::RemoveTile(parts[0].Get());
  Frame();
  for (const auto& part : parts) EXPECT_FALSE(Live(part));
  // Levels above the removed one move down by one, here 2 to 1; those below it stay.
  EXPECT_EQ(higher->level, 1);
  EXPECT_EQ(lower->level, 0);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
}

// A sign and surrounding blanks are accepted as long as the value lies in 0 to 4294967295, so -0
// passes and -1 doesn't. A lone sign, a blank between digits or 2^32 gives nullopt, which keeps a
// failed parse apart from a seed of 0.
TEST(LevelSettingsPanelSeed, ParsesUnsigned32BitNumbersOnly) {
  EXPECT_EQ(LevelSettingsPanel::ParseSeed("0"), 0u);
  EXPECT_EQ(LevelSettingsPanel::ParseSeed("-0"), 0u);
  EXPECT_EQ(LevelSettingsPanel::ParseSeed("\t4294967295 "), 4294967295u);
  EXPECT_EQ(LevelSettingsPanel::ParseSeed("4294967296"), std::nullopt);
  EXPECT_EQ(LevelSettingsPanel::ParseSeed("-1"), std::nullopt);
  EXPECT_EQ(LevelSettingsPanel::ParseSeed("+"), std::nullopt);
  EXPECT_EQ(LevelSettingsPanel::ParseSeed("1 2"), std::nullopt);
}

}  // namespace
}  // namespace gamecore::testing

/*
 * Runs the level editor as a whole: palette, keys, held piece, placement, side menu, erasing, the
 * level check and export. Input tests point the camera at a cell, tap keys and let frames pass;
 * others call the controller's methods directly. Most results are read from the board registry,
 * the placement controller, the input context stack and the dirty flag. Much of the work is put
 * off to a later frame, so the Frame calls between an action and its check matter.
 */
#include "gamecore/editor/level_editor_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/io/json_utility.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/turnable_board_object.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/editor/cell_inspector_panel.h"
#include "gamecore/editor/editor_property_panel.h"
#include "gamecore/editor/editor_text_edit_panel.h"
#include "gamecore/editor/editor_value_button.h"
#include "gamecore/editor/palette_item_button.h"
#include "gamecore/editor/radial_choice_menu.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/power_info_popup.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/steam_platform.h"
#include "gamecore/presentation/tile_marker.h"
#include "tests/gamecore/editor/editor_test_support.h"
#include "sdk/steam/client.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore::testing {
namespace {

using K = engine::Key;

// Adds to the editor fixture what these tests share: the click count, the held single piece and
// the folder that exports write to.
class LevelEditorControllerTest : public EditorTest {
 public:
  void TearDown() override {
    std::error_code ignored;
    // Exports land on disk, so the folder is removed to keep one test's files from the next. The
    // error code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(LayoutNames::LayoutFolder(), ignored);
    EditorTest::TearDown();
  }

  // Counts every sound played, whatever its clip, so tests clear the list before the input they
  // measure.
  int Clicks() const { return static_cast<int>(sounds->played.size()); }
  // Null when nothing single is held, for example right after a tile was placed.
  engine::GameObject* Held() const { return editor->singlePreview.Get(); }
  static std::filesystem::path LayoutFile(const std::string& name) { return LayoutNames::LayoutFolder() / name; }
};
using T = LevelEditorControllerTest;

// --- palette ---

TEST_F(LevelEditorControllerTest, ItemsCycleInsideTheirCategory) {
  struct Case {
    int item, previous, next;
  };
  // The hundreds digit is the category, and stepping wraps inside it: 6 goes on to 0, not to 100.
  // Category 2 has one item, so 200 is its own neighbour both ways.
  const std::vector<Case> cases = {{0, 6, 1},       {6, 5, 0},       {3, 2, 4},       {100, 112, 101},
                                   {112, 111, 100}, {200, 200, 200}, {300, 303, 301}, {303, 302, 300},
                                   {400, 410, 401}, {410, 409, 400}, {500, 505, 501}, {505, 504, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(LevelEditorController::PreviousItemOf(c.item), c.previous);
    EXPECT_EQ(LevelEditorController::NextItemOf(c.item), c.next);
  }
  // Categories wrap as well: one step back from 0 is 5, and one step on from 5 is 0.
  editor->category = 0;
  editor->PreviousCategory();
  EXPECT_EQ(editor->category, 5);
  editor->NextCategory();
  EXPECT_EQ(editor->category, 0);
}

TEST_F(LevelEditorControllerTest, StartShowsTheCategoryAndHoldsItsFirstItem) {
  EXPECT_EQ(editor->category, 5);
  EXPECT_EQ(editor->selectedItem, 500);
  ASSERT_NE(Held(), nullptr);
  // The preview and the placement controller must agree on the held piece, as the controller is
  // what puts it on the board.
  EXPECT_TRUE(placement->HeldObject == Held()->GetComponent<BoardObject>());
  // Exactly one tab, one item panel and one item marker may be shown; each loop also checks that
  // the others are off.
  for (const auto& tab : editor->categoryTabs) EXPECT_EQ(tab->selectedState->ActiveSelf(), tab->value == 5);
  for (std::size_t i = 0; i < editor->itemPanels.size(); ++i) EXPECT_EQ(editor->itemPanels[i]->ActiveSelf(), i == 5);
  for (auto* button : editor->itemPanels[5]->GetComponentsInChildren<PaletteItemButton>()) {
    EXPECT_EQ(button->selectionMarker->ActiveSelf(), button->itemId == 500);
  }
  EXPECT_FALSE(editor->HasThumbnail());  // no platform answered with bytes

  // Each enabling gives the shared generator the editor's state.
  XorShiftRandom::SetState(1);
  editor->GetGameObject().SetActive(false);
  // The state was just set to 1, so the value below can only come from the enabling itself.
  editor->GetGameObject().SetActive(true);
  EXPECT_EQ(XorShiftRandom::State(), 270369u);
}

TEST_F(LevelEditorControllerTest, TheObjectPrefabsFollowTheirDeclaredItemOrder) {
  // All slots are emptied first, so a lookup can only find the two prefabs set below.
  for (std::size_t i = 0; i < editor->objectPrefabs.size(); ++i) editor->objectPrefabs[i] = engine::PrefabRef();
  editor->objectPrefabs[5] = engine::PrefabRegistry::Find(content::kObjectCPrefab);
  editor->objectPrefabs[17] = engine::PrefabRegistry::Find(content::kObjectDPrefab);
  // The slot is not the item number: item 3 reads slot 5 and item 400 reads slot 17.
  EXPECT_TRUE(editor->ObjectPrefabFor(3) == editor->objectPrefabs[5]);
  EXPECT_TRUE(editor->ObjectPrefabFor(400) == editor->objectPrefabs[17]);
  // Item 4 is an object whose slot was emptied, and item 100 is a tile. Both give an invalid
  // prefab instead of a neighbour's.
  EXPECT_FALSE(editor->ObjectPrefabFor(4).IsValid());
  EXPECT_FALSE(editor->ObjectPrefabFor(100).IsValid());
}

// --- the input table ---

TEST_F(LevelEditorControllerTest, EachInputActsOnceWithItsSound) {
  // Each case arranges a board, sends one input, checks the effect and states how many sounds it
  // makes. The functions get the fixture as a parameter, so the table can be built before any case
  // runs.
  struct Case {
    const char* name;
    std::function<void(LevelEditorControllerTest&)> arrange;
    std::function<void(LevelEditorControllerTest&)> input;
    std::function<void(LevelEditorControllerTest&)> check;
    int clicks;
  };
  const std::vector<Case> cases = {
      {"digit 3 picks category 2 and its only item", [](T&) {}, [](T& t) { t.Tap(K::Digit3); },
       [](T& t) {
         // Digits count from 1 and categories from 0, so digit 3 gives category 2.
         EXPECT_EQ(t.editor->category, 2);
         EXPECT_EQ(t.editor->selectedItem, 200);
         ASSERT_NE(t.placement->HeldTile.Get(), nullptr);
         EXPECT_EQ(t.placement->HeldTile->kind, 3);
       },
       1},
      {"Tab opens the settings panel over hidden HUD groups", [](T&) {}, [](T& t) { t.Tap(K::Tab); },
       [](T& t) {
         EXPECT_TRUE(t.editor->levelSettingsPanel->ActiveSelf());
         EXPECT_FALSE(t.editor->hudGroupA->ActiveSelf());
         EXPECT_FALSE(t.editor->hudGroupB->ActiveSelf());
       },
       1},
      {"C over a kind-2 tile opens the cell inspector", [](T& t) { t.TileOn({4, 4}, 2); },
       [](T& t) { t.Tap(K::C); },
       [](T& t) {
         EXPECT_TRUE(t.editor->cellInspector->GetGameObject().ActiveSelf());
         // The inspector must point at the tile under the pointer, not just be open.
         EXPECT_TRUE(t.editor->cellInspector->target == HexGridRegistry::TileAt({4, 4}));
       },
       1},
      {"C while a parent hides the prompt only clicks",
       [](T& t) {
         t.TileOn({4, 4}, 2);
         // The settings panel is closed, so the prompt below it is hidden in the hierarchy even if
         // its own flag is on.
         t.editor->inspectPrompt->SetParent(&t.editor->levelSettingsPanel.Get()[0]);
       },
       [](T& t) { t.Tap(K::C); },
       [](T& t) { EXPECT_FALSE(t.editor->cellInspector->GetGameObject().ActiveSelf()); }, 1},
      {"C over a plain cell does nothing", [](T&) {}, [](T& t) { t.Tap(K::C); },
       [](T& t) { EXPECT_FALSE(t.editor->textPanel->GetGameObject().ActiveSelf()); }, 0},
      {"F over a tile opens the side menu", [](T& t) { t.TileOn({4, 4}, 2); }, [](T& t) { t.Tap(K::F); },
       [](T& t) {
         EXPECT_TRUE(t.editor->radialMenu->root->ActiveSelf());
         EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::RadialMenu);
         // One row for each side of the tile.
         EXPECT_EQ(t.editor->radialMenu->rows.size(), 6u);
       },
       1},
      {"Delete over a plain ground piece neither consumes nor clicks", [](T& t) { t.ObjectOn({4, 4}); },
       [](T& t) {
         Key(K::Delete, true);
         t.Frame();
         // Asked while the key is still down. True means the press is still there to take, so the
         // editor left it alone.
         EXPECT_TRUE(InputState::TryConsumeKeyPress(K::Delete, false));
         Key(K::Delete, false);
         t.Frame();
       },
       [](T& t) { EXPECT_FALSE(t.editor->IsDirty()); }, 0},
      {"Delete over a tile erases it", [](T& t) { t.TileOn({4, 4}, 3); }, [](T& t) { t.Tap(K::Delete); },
       [](T& t) {
         EXPECT_EQ(HexGridRegistry::TileAt({4, 4}).Get(), nullptr);
         EXPECT_TRUE(t.editor->IsDirty());
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand to give each case a fresh editor. The first TearDown ends the SetUp the
    // framework ran, and the framework's own TearDown ends the last SetUp, so the calls stay
    // paired.
    TearDown();
    SetUp();
    // Sounds from building the editor must not count as clicks of the case.
    sounds->played.clear();
    c.arrange(*this);
    // Lets the editor see the arranged board under the pointer before the input comes.
    Frame();
    c.input(*this);
    c.check(*this);
    EXPECT_EQ(Clicks(), c.clicks);
  }
}

TEST_F(LevelEditorControllerTest, WithAnotherContextOnTopThePromptsHideAndNothingActs) {
  TileOn({4, 4}, 2);
  Frame();
  EXPECT_TRUE(editor->erasePrompt->ActiveSelf());
  EXPECT_TRUE(editor->inspectPrompt->ActiveSelf());
  EXPECT_TRUE(editor->sideMenuPrompt->ActiveSelf());
  // Kept to show later that the marker stays put, even though the pointer moves on.
  const engine::Vector3 marker = editor->hoverMarker->GetTransform().Position();
  EXPECT_EQ(HexGridRegistry::WorldToCellPacked(marker), (HexCell{4, 4}));

  InputContextStack::Push(InputContext::PauseMenu);
  // The pointer moves to another cell while the pause menu is on top, so a marker that still
  // followed it would be caught.
  PointAt({0, 0});
  Tap(K::Tab);
  Tap(K::Delete);
  EXPECT_FALSE(editor->erasePrompt->ActiveSelf());
  EXPECT_FALSE(editor->inspectPrompt->ActiveSelf());
  EXPECT_FALSE(editor->sideMenuPrompt->ActiveSelf());
  EXPECT_FALSE(editor->levelSettingsPanel->ActiveSelf());
  // The tile survives and no sound is played, so neither key reached the editor.
  EXPECT_NE(HexGridRegistry::TileAt({4, 4}).Get(), nullptr);
  EXPECT_EQ(editor->hoverMarker->GetTransform().Position(), marker);
  EXPECT_TRUE(sounds->played.empty());
}

TEST_F(LevelEditorControllerTest, TurningABoardTileMarksTheLayoutUnlessTheRightButtonIsHeld) {
  HexTile* tile = TileOn({4, 4}, 3);
  Frame();
  // Pressed a frame ahead, so the button already counts as held when Q arrives.
  MouseButton(engine::MouseButton::Right, true);
  Frame();
  Tap(K::Q);
  EXPECT_FLOAT_EQ(tile->GetTransform().EulerAngles().y, 0.0f);
  EXPECT_FALSE(editor->IsDirty());
  MouseButton(engine::MouseButton::Right, false);
  Frame();
  Tap(K::Q);
  // One press of Q turns by 60 degrees to the left: 0 - 60 reads as 300. The tolerance allows for
  // the way through a quaternion.
  EXPECT_NEAR(tile->GetTransform().EulerAngles().y, 300.0f, 0.01f);
  EXPECT_TRUE(editor->IsDirty());  // the rotation is saved, so the turn is a change
}

TEST_F(LevelEditorControllerTest, TheCellUnderAMissedRayStaysInUse) {
  TileOn({4, 4}, 2);
  Frame();
  // With no hit there is no new cell, so prompts and marker keep the last one.
  rig->Camera->GetTransform().SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));  // looks up: no hit
  Frame();
  EXPECT_TRUE(editor->erasePrompt->ActiveSelf());
  EXPECT_EQ(HexGridRegistry::WorldToCellPacked(editor->hoverMarker->GetTransform().Position()), (HexCell{4, 4}));
}

TEST_F(LevelEditorControllerTest, BackClosesThePanelOnTop) {
  HexTile* tile = TileOn({4, 4}, 6);
  // A kind-6 tile with a building part makes C open the property panel instead of the cell
  // inspector.
  tile->GetGameObject().AddComponent<BoostBuilding>();
  Frame();
  Tap(K::C);
  ASSERT_EQ(InputContextStack::GetCurrent(), InputContext::PropertyPanel);
  EXPECT_FALSE(editor->hudGroupA->ActiveSelf());
  // The context on top names the panel to close; closing it also gives back the HUD and the
  // context below.
  editor->ClosePanelFor(InputContextStack::GetCurrent());
  EXPECT_FALSE(editor->propertyPanel->GetGameObject().ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
  EXPECT_TRUE(editor->hudGroupA->ActiveSelf());
  Tap(K::Tab);
  // The settings panel has its own context, so the same call closes it as well.
  editor->ClosePanelFor(InputContext::EditorSettings);
  EXPECT_FALSE(editor->levelSettingsPanel->ActiveSelf());
}

// --- the held piece and the placement hooks ---

TEST_F(LevelEditorControllerTest, SelectingTheGroupDestroysTheSinglePieceAndBack) {
  // Held as a handle, because the object is destroyed by the selection below.
  const engine::Ref<engine::GameObject> single(Held());
  // Item 303 is held as a group of six tiles rather than as one piece.
  editor->SelectItem(303);
  Frame();
  EXPECT_FALSE(Live(single));
  ASSERT_EQ(editor->groupPreview.size(), 6u);
  EXPECT_EQ(placement->HeldGroup.size(), 6u);
  const std::vector<HexCell> expected{{0, 0}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {0, -1}};
  // Handles to the six tiles, taken before the next selection empties the preview.
  std::vector<engine::Ref<engine::GameObject>> group;
  for (std::size_t i = 0; i < editor->groupPreview.size(); ++i) {
    group.push_back(editor->groupPreview[i]);
  }
  editor->SelectItem(100);
  Frame();
  // The whole group has to go, or loose tiles would stay in the scene without being held.
  for (const auto& tile : group) EXPECT_FALSE(Live(tile));
  ASSERT_NE(placement->HeldTile.Get(), nullptr);
  EXPECT_EQ(placement->HeldTile->kind, 2);
}

TEST_F(LevelEditorControllerTest, PlacingATileReplacesTheOldTileAndClosesTheTriggerNumbers) {
  std::vector<HexTile*> tiles;
  for (int i = 0; i < 3; ++i) {
    HexTile* tile = TileOn({i, 0}, 2);
    auto* trigger = tile->GetGameObject().AddComponent<ProximityEventTrigger>();
    // Trigger and marker get the same number, 1 to 3, so each marker links to the trigger of its
    // step.
    trigger->number = i + 1;
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<TileMarker>();
    marker->LinkId = i + 1;
    tiles.push_back(tile);
  }
  // Taken before a second tile is put on the same cell, since the registry then no longer leads to
  // this one.
  const engine::Ref<HexTile> replaced(tiles[1]);
  HexTile* placed = TileOn({1, 0}, 2);
  editor->ReplaceCellObject(placed);
  Frame();
  EXPECT_FALSE(Live(replaced));
  EXPECT_TRUE(HexGridRegistry::TileAt({1, 0}) == placed);
  std::vector<int> numbers;
  for (const auto& trigger : ProximityEventTrigger::AllTriggers()) numbers.push_back(trigger->number);
  // Trigger 2 went with its tile, and trigger 3 moved up to 2 so that the numbers have no gap.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
  std::vector<int> markers;
  for (auto* marker : engine::FindObjectsOfType<TileMarker>()) markers.push_back(marker->LinkId);
  // The marker linked to 2 is gone, and the one linked to 3 now says 2, so it still means the same
  // trigger.
  EXPECT_EQ(markers, (std::vector<int>{1, 2}));
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(LevelEditorControllerTest, AStartTileTakesTheCellsObjectAway) {
  const engine::Ref<BoardObject> object(ObjectOn({2, 2}));
  HexTile* placed = TileOn({2, 2}, 5);
  // For a kind-5 tile the replacement clears the cell's object too, from the registry as well as
  // from the scene.
  editor->ReplaceCellObject(placed);
  Frame();
  EXPECT_FALSE(HexGridRegistry::HasObjectAt({2, 2}));
  EXPECT_FALSE(Live(object));
}

TEST_F(LevelEditorControllerTest, ADroppedObjectSnapsDownAndReplacesTheOldOne) {
  const engine::Ref<BoardObject> old(ObjectOn({-3, -3}, 4));
  // At the start the editor holds the first object of category 5, so there is a piece to drop
  // without selecting one.
  BoardObject* held = placement->HeldObject.Get();
  ASSERT_NE(held, nullptr);
  // Where the board's own rule puts an odd, negative row.
  const engine::Vector3 at = HexGridRegistry::CellToWorld({-3, -3}) + engine::Vector3{2.0f, 7.0f, 1.0f};
  held->GetTransform().SetPosition(at);
  editor->SnapToHexGrid(held);
  EXPECT_TRUE(HexGridRegistry::ObjectAt({-3, -3}) == held);
  // Only the height is snapped, to -5. The x keeps the 2 units it was off the cell's centre, and
  // the cell is still found as (-3, -3).
  EXPECT_FLOAT_EQ(held->GetTransform().Position().y, -5.0f);
  EXPECT_FLOAT_EQ(held->GetTransform().Position().x, at.x);
  placement->HeldObject = nullptr;  // as the commit's end leaves it
  Frame();
  EXPECT_FALSE(Live(old));
  // A dropped object gets a group of its own with itself as the only member.
  ASSERT_NE(held->group, nullptr);
  EXPECT_EQ(held->group->members.size(), 1u);
  // The next frame holds a fresh piece; the placed one stays on the board.
  EXPECT_TRUE(Live(engine::Ref<BoardObject>(held)));
  ASSERT_NE(Held(), nullptr);
  // The held piece must be a new one, or moving the cursor would drag the placed object along.
  EXPECT_NE(Held()->GetComponent<BoardObject>(), held);
}

TEST_F(LevelEditorControllerTest, DroppedGroupsGetLevelsInTheirOrder) {
  editor->SelectItem(303);
  Frame();
  // A copy, because the controller's list is filled with the next group after the frame below.
  const auto first = placement->HeldGroup;
  editor->PlaceDroppedGroup(first);
  Frame();  // the deferred step holds the next group
  ASSERT_EQ(editor->groupPreview.size(), 6u);
  // Called with no frame after it, so the list still names the tiles just placed when their levels
  // are read.
  editor->PlaceDroppedGroup(placement->HeldGroup);
  for (const auto& tile : first) {
    // All six tiles of a group share one level: 0 for the first group and 1 for the second.
    EXPECT_EQ(tile->GetGameObject().GetComponentInChildren<BoostBuilding>(true)->level, 0);
  }
  for (const auto& tile : placement->HeldGroup) {
    EXPECT_EQ(tile->GetGameObject().GetComponentInChildren<BoostBuilding>(true)->level, 1);
  }
}

TEST_F(LevelEditorControllerTest, TheNextPieceKeepsThePlacedRotationAndAPaletteChangeKeepsThePlacedPiece) {
  editor->SelectItem(200);
  Frame();
  HexTile* placed = placement->HeldTile.Get();
  ASSERT_NE(placed, nullptr);
  // Turned by hand to 120 degrees, so that the next piece can be told from one with the default
  // heading.
  placed->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
  editor->ReplaceCellObject(placed);
  EXPECT_EQ(Held(), nullptr);  // the placed tile is the board's now
  // The next piece is not made by the placement itself but in the frame after it.
  Frame();
  ASSERT_NE(Held(), nullptr);
  EXPECT_NEAR(Held()->GetTransform().EulerAngles().y, 120.0f, 0.01f);

  // A digit in the frame after a commit: the placed piece stays, one new piece is held.
  const engine::Ref<HexTile> second = placement->HeldTile;
  // No frame runs between the commit and the category change, so both meet in the same step.
  editor->ReplaceCellObject(second.Get());
  editor->SelectCategory(1);
  Frame();
  // The change clears the held piece, and the tile just placed must no longer count as one.
  EXPECT_TRUE(Live(second));
  EXPECT_EQ(placement->HeldTile->kind, 2);
  // A new category starts at heading 0; the placed rotation carries over only to a piece of the
  // same item.
  EXPECT_NEAR(Held()->GetTransform().EulerAngles().y, 0.0f, 0.01f);
  EXPECT_TRUE(placement->HeldTile == Held()->GetComponent<HexTile>());
}

TEST_F(LevelEditorControllerTest, AGroupTurnsToAHeadingJustBelowAFullTurn) {
  editor->SelectItem(303);
  Frame();
  // A heading this close to 360 can round up to a full turn, which must count as heading 0.
  editor->RebuildCursorPreview(engine::Quaternion::Euler(0.0f, 359.9999f, 0.0f));
  ASSERT_EQ(editor->groupPreview.size(), 6u);
  editor->RebuildCursorPreview(engine::Quaternion::Euler(0.0f, 240.0f, 0.0f));
  const float heading = editor->groupPreview.front()->GetTransform().EulerAngles().y;
  // Angles may come back negative or as a full turn. Adding 360 and taking the remainder folds
  // them into one range: -120 becomes 240.
  EXPECT_NEAR(std::fmod(heading + 360.0f, 360.0f), 240.0f, 0.5f);
}

// --- side kinds ---

TEST_F(LevelEditorControllerTest, ASideCyclesOnTheTileAndItsCopy) {
  // Side 0 starts with kind 0, which can be changed, and side 1 with kind 1, which is locked.
  HexTile* tile = TileOn({4, 4}, 2, {0, 1, 2, 2, 2, 2});
  Frame();
  // Counted before the menu opens, so that a copy registering itself on the board would show as
  // one tile too many.
  const std::size_t registered = HexGridRegistry::GetTiles().size();
  editor->OpenSideMenu(tile);
  HexTile* copy = editor->sideMenuCopy.Get();
  const engine::Ref<HexTile> copyRef(copy);
  ASSERT_NE(copy, nullptr);
  // The copy exists for the menu's picture, so its tile component stays off.
  EXPECT_FALSE(copy->Enabled());
  EXPECT_EQ(HexGridRegistry::GetTiles().size(), registered);  // the copy never joins the board
  EXPECT_FALSE(editor->hudGroupA->ActiveSelf());
  EXPECT_FALSE(editor->hudGroupB->ActiveSelf());
  RadialChoiceMenu* menu = editor->radialMenu.Get();
  EXPECT_FALSE(menu->rows[0]->lockObject->ActiveSelf());
  EXPECT_TRUE(menu->rows[1]->lockObject->ActiveSelf());
  // Four choices go once round, from 0 to 4, 5, 2 and back to 0. The real tile, the copy and the
  // row's caption must change together each time.
  for (int expected : {4, 5, 2, 0}) {
    menu->Choose(0);
    EXPECT_EQ(tile->edges[0]->kind, expected);
    EXPECT_EQ(copy->edges[0]->kind, expected);
    EXPECT_EQ(menu->rows[0]->LabelText(), LevelEditorController::SideCaption(expected));
  }
  editor->ClearDirty();
  menu->Choose(1);  // a locked side keeps its kind, still a change
  EXPECT_EQ(tile->edges[1]->kind, 1);
  EXPECT_TRUE(editor->IsDirty());
  // Cancelling closes the menu but keeps the kinds already chosen; the copy is gone after the next
  // frame.
  menu->Cancel();
  Frame();
  EXPECT_FALSE(Live(copyRef));
  EXPECT_TRUE(editor->hudGroupA->ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
}

TEST_F(LevelEditorControllerTest, SideMenusAreOfferedForBoardTilesOtherThanKinds6And8) {
  // The kind is also the column, which gives every tile its own cell.
  for (int kind : {0, 1, 2, 3, 5, 7}) EXPECT_TRUE(LevelEditorController::CanEditSides(TileOn({kind, 2}, kind)));
  for (int kind : {6, 8}) EXPECT_FALSE(LevelEditorController::CanEditSides(TileOn({kind, 3}, kind)));
  EXPECT_FALSE(LevelEditorController::CanEditSides(nullptr));
  // The answer depends on the tile alone, not on which context is on top.
  InputContextStack::Push(InputContext::PauseMenu);
  EXPECT_TRUE(LevelEditorController::CanEditSides(TileOn({0, 5}, 2)));
}

// --- erase and the level check ---

TEST_F(LevelEditorControllerTest, EraseRemovesWhatThePointerShows) {
  // The default kind is 0, the plain ground piece that erasing leaves alone.
  ObjectOn({1, 1});
  editor->EraseAtCell({1, 1});  // a ground piece is not erasable
  EXPECT_FALSE(editor->IsDirty());

  TileOn({2, 2}, 5);
  editor->EraseAtCell({2, 2});
  Frame();
  EXPECT_EQ(HexGridRegistry::TileAt({2, 2}).Get(), nullptr);
  // Erasing a tile does not leave a hole: the cell gets a plain kind-0 object in its place.
  ASSERT_NE(HexGridRegistry::ObjectAt({2, 2}).Get(), nullptr);
  EXPECT_EQ(HexGridRegistry::ObjectAt({2, 2})->kind, 0);
  EXPECT_TRUE(editor->IsDirty());

  editor->ClearDirty();
  BoardObject* ruin = ObjectOn({3, 3}, 4);
  const engine::Ref<BoardObject> ruinRef(ruin);
  // The trigger sits on the object, so erasing the object must also take it out of the trigger
  // list.
  auto* trigger = ruin->GetGameObject().AddComponent<ProximityEventTrigger>();
  trigger->number = 1;
  editor->EraseAtCell({3, 3});
  Frame();
  EXPECT_FALSE(Live(ruinRef));
  EXPECT_TRUE(ProximityEventTrigger::AllTriggers().empty());
  // The cell again holds an object, now the plain one instead of kind 4.
  EXPECT_EQ(HexGridRegistry::ObjectAt({3, 3})->kind, 0);
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(LevelEditorControllerTest, CheckLevelReportsEachProblem) {
  struct Case {
    const char* name;
    std::function<void(LevelEditorControllerTest&)> arrange;
    std::int32_t mask;      // the bits looked at
    std::int32_t expected;  // their values
  };
  // The bits that depend on play mode and goal. Looking at all of them shows that a case raises
  // its own problem and no other of this set.
  constexpr std::int32_t kModeBits = LevelProblem::NoBoostBuilding | LevelProblem::BonusNeedsSixParts |
                                     LevelProblem::NoOpenAttachment | LevelProblem::AttachmentPairUnmatched |
                                     LevelProblem::BoostInPlayMode1 | LevelProblem::AttachmentInPlayMode1;
  // Places a row of attachment tiles, of which the first ones are closed. With a count of 3 and 1
  // closed, tile 0 stays active and tiles 1 and 2 are switched off and count as open.
  const auto attachments = [](LevelEditorControllerTest& t, int count, int closed, const EdgeKinds& kinds) {
    for (int i = 0; i < count; ++i) {
      HexTile* tile = t.TileOn({i, -4}, 2, kinds);
      tile->attachmentA = true;
      if (i >= closed) tile->SetActive(false);  // a placed, active tile counts as closed
    }
  };
  const std::vector<Case> cases = {
      {"an empty board", [](T&) {}, LevelProblem::NoBoostBuilding | LevelProblem::NoStartTile | LevelProblem::NoTitle |
                                           LevelProblem::NoThumbnail,
       LevelProblem::NoBoostBuilding | LevelProblem::NoStartTile | LevelProblem::NoTitle | LevelProblem::NoThumbnail},
      {"a title and a start tile",
       [](T& t) {
         t.session->editedLayout.textKeyA = "A title";
         t.TileOn({0, 0}, 5);
       },
       LevelProblem::NoTitle | LevelProblem::NoStartTile, 0},
      {"bonus flag with six parts",
       [](T& t) {
         t.session->editedLayout.shape.expandingMap = true;
         for (int i = 0; i < 6; ++i) t.TileOn({i, 5}, 6)->GetGameObject().AddComponent<BoostBuilding>();
       },
       kModeBits, 0},
      {"bonus flag with five parts",
       [](T& t) {
         t.session->editedLayout.shape.expandingMap = true;
         for (int i = 0; i < 5; ++i) t.TileOn({i, 5}, 6)->GetGameObject().AddComponent<BoostBuilding>();
       },
       kModeBits, LevelProblem::BonusNeedsSixParts},
      {"goal 2, one of three closed",
       [&](T& t) {
         // One closed attachment is fine for goal 2 as long as another is open; all closed, or
         // none at all, is a problem.
         t.session->editedLayout.goalType = 2;
         attachments(t, 3, 1, {2, 2, 2, 2, 2, 2});
       },
       LevelProblem::NoOpenAttachment, 0},
      {"goal 2, all closed",
       [&](T& t) {
         t.session->editedLayout.goalType = 2;
         attachments(t, 3, 3, {2, 2, 2, 2, 2, 2});
       },
       LevelProblem::NoOpenAttachment, LevelProblem::NoOpenAttachment},
      {"goal 2, none", [](T& t) { t.session->editedLayout.goalType = 2; }, LevelProblem::NoOpenAttachment,
       LevelProblem::NoOpenAttachment},
      {"goal 3, a pair sharing a kind",
       [&](T& t) {
         // Both tiles have kind 2 on every side, so the pair has a kind in common.
         t.session->editedLayout.goalType = 3;
         attachments(t, 2, 0, {2, 2, 2, 2, 2, 2});
       },
       LevelProblem::AttachmentPairUnmatched, 0},
      {"goal 3, a pair sharing none",
       [](T& t) {
         t.session->editedLayout.goalType = 3;
         // Kind 0 all round against kind 4 all round, so no side of one tile has a partner on the
         // other.
         t.TileOn({0, -4}, 2, {0, 0, 0, 0, 0, 0})->attachmentA = true;
         t.TileOn({1, -4}, 2, {4, 4, 4, 4, 4, 4})->attachmentA = true;
       },
       LevelProblem::AttachmentPairUnmatched, LevelProblem::AttachmentPairUnmatched},
      {"goal 3, three",
       [&](T& t) {
         // Goal 3 wants exactly a pair: the kinds match here, and the third tile alone causes the
         // problem.
         t.session->editedLayout.goalType = 3;
         attachments(t, 3, 0, {2, 2, 2, 2, 2, 2});
       },
       LevelProblem::AttachmentPairUnmatched, LevelProblem::AttachmentPairUnmatched},
      {"play mode 1 with one building",
       [](T& t) {
         // In play mode 1 a building is the problem, whereas on the empty board of the first case
         // its absence is.
         t.session->editedLayout.playMode = 1;
         t.TileOn({0, 5}, 6)->GetGameObject().AddComponent<BoostBuilding>();
       },
       kModeBits, LevelProblem::BoostInPlayMode1},
      {"play mode 2 gets no mode bits", [](T& t) { t.session->editedLayout.playMode = 2; }, kModeBits, 0},
      {"a thumbnail", [](T& t) { t.editor->OnThumbnailBytes(std::vector<std::uint8_t>{1}); },
       LevelProblem::NoThumbnail, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // An object is in the hand during every case, which shows that the check ignores it.
    editor->SelectItem(400);  // a held object counts as nothing
    c.arrange(*this);
    // The mask drops bits the case is not about, such as the missing title that most cases leave.
    EXPECT_EQ(LevelEditorController::CheckLevel() & c.mask, c.expected);
  }
}

TEST_F(LevelEditorControllerTest, TheHeldGroupIsNoBoostBuilding) {
  session->editedLayout.shape.expandingMap = true;
  editor->SelectItem(303);
  Frame();
  // The six tiles in the hand are in the list of buildings, so the level check has to leave them
  // out itself to report the missing parts.
  EXPECT_EQ(BoostBuilding::AllBuildings().size(), 6u);
  EXPECT_NE(LevelEditorController::CheckLevel() & LevelProblem::BonusNeedsSixParts, 0);
}

// --- export ---

TEST_F(LevelEditorControllerTest, CtrlEExportsTheBoardAndTheCloudThumbnailAndTurnsNothing) {
  FakePlatformBackend backend;
  PlatformServices::Register(&backend);
  // The thumbnail is stored under the level id with .jpg added, the same name the export gives the
  // file.
  backend.cloudBytes["edited-level.jpg"] = {0xff, 0xd8, 0x01};
  session->editedLayout.textKeyA = "Exported";
  HexTile* tile = TileOn({4, 4}, 3);
  Frame();
  // Held a frame before E, so that E arrives as part of the shortcut.
  Key(K::LeftCtrl, true);
  Frame();
  Tap(K::E);  // E also turns
  Key(K::LeftCtrl, false);
  Frame();
  // E on its own would turn the tile under the pointer; with Ctrl held the heading stays 0.
  EXPECT_FLOAT_EQ(tile->GetTransform().EulerAngles().y, 0.0f);
  EXPECT_TRUE(sounds->played.empty());
  const std::string json = ReadWholeFile(LayoutFile("edited-level.json"));
  MapLayoutRecord exported;
  engine::JsonUtility::FromJson(json, exported);
  EXPECT_EQ(exported.textKeyA, "Exported");
  ASSERT_EQ(exported.content.tiles.size(), 1u);
  // The image is copied byte for byte, without being decoded; three bytes are no complete picture.
  EXPECT_EQ(ReadWholeFile(LayoutFile("edited-level.jpg")), std::string("\xff\xd8\x01"));

  // A second export replaces both with the board as it is then.
  TileOn({3, 3}, 3);
  // Shorter than the first image, so leftovers of the old file would show in the comparison.
  backend.cloudBytes["edited-level.jpg"] = {7};
  editor->ExportLayout();
  engine::JsonUtility::FromJson(ReadWholeFile(LayoutFile("edited-level.json")), exported);
  EXPECT_EQ(exported.content.tiles.size(), 2u);
  EXPECT_EQ(ReadWholeFile(LayoutFile("edited-level.jpg")), std::string("\x07"));
}

TEST_F(LevelEditorControllerTest, ARefusedLevelIdWritesNothing) {
  // Used as a file name, the first id would lead to x.json one folder up and the second to a file
  // called just .json. The export has to refuse both before writing.
  for (const char* id : {"../x", ""}) {
    SCOPED_TRACE(id);
    session->editedLayout.levelId = id;
    editor->ExportLayout();
    EXPECT_FALSE(std::filesystem::exists(LayoutNames::LayoutFolder() / "x.json"));
    EXPECT_FALSE(std::filesystem::exists(LayoutNames::LayoutFolder().parent_path() / "x.json"));
    EXPECT_FALSE(std::filesystem::exists(LayoutNames::LayoutFolder() / ".json"));
  }
}

TEST_F(LevelEditorControllerTest, AFailedWriteKeepsTheOldFile) {
  // No platform is registered yet, so this first export writes the layout without an image.
  editor->ExportLayout();
  const std::string before = ReadWholeFile(LayoutFile("edited-level.json"));
  // A folder in the image's place: the layout is written, the image write fails and warns.
  FakePlatformBackend backend;
  PlatformServices::Register(&backend);
  backend.cloudBytes["edited-level.jpg"] = {1, 2, 3};
  // A file can't replace a folder, which makes the image write fail on any system.
  std::filesystem::create_directories(LayoutFile("edited-level.jpg"));
  session->editedLayout.textKeyA = "Changed";
  editor->ExportLayout();
  EXPECT_TRUE(std::filesystem::is_directory(LayoutFile("edited-level.jpg")));
  // The layout did change, so a failed image doesn't hold back the layout.
  EXPECT_NE(ReadWholeFile(LayoutFile("edited-level.json")), before);
  // The layout's own file in a folder's place: the old one stays.
  std::filesystem::remove_all(LayoutFile("edited-level.json"));
  // The same trick for the layout file: the export must return and leave the folder as it was.
  std::filesystem::create_directories(LayoutFile("edited-level.json"));
  editor->ExportLayout();
  EXPECT_TRUE(std::filesystem::is_directory(LayoutFile("edited-level.json")));
}

TEST_F(LevelEditorControllerTest, AThumbnailTakenInATestPlayTravelsThroughTheSteamCloudIntoTheExport) {
  steam::Environment::Reset();
  steam::Options options;
  options.mode = steam::Mode::Running;
  // The cloud files go below the test harness's data folder.
  options.folder = harness().DataFolder() / "steam";
  options.steamId = 76561198000000042ULL;
  steam::Environment::Configure(options);
  auto* steamPlatform = engine::GameObject::Create("Services")->AddComponent<SteamPlatform>();
  steamPlatform->AppId = 2455110;
  Frame();

  // A test play of the own layout: P captures the main camera.
  session->editing = false;
  levels->GetCurrent()->layout.levelId = "edited-level";
  // The P key takes a thumbnail only where the layout allows it, so the flag is set before the key
  // is tapped.
  levels->GetCurrent()->layout.thumbnailKeyEnabled = true;
  Tap(K::P);
  // The stand-in keeps it as that file in the user's cloud folder.
  steam::Client& client = *steam::Environment::LastClient();
  // The capture finishes some frames later, so the loop keeps running frames. The limit of 10
  // seconds turns a capture that never ends into a failure instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!client.FileExists("edited-level.jpg") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frame();
  }
  // An assert, because the size and the read below make no sense without the file.
  ASSERT_TRUE(client.FileExists("edited-level.jpg"));
  std::string jpeg(static_cast<std::size_t>(client.GetFileSize("edited-level.jpg")), '\0');
  client.FileRead("edited-level.jpg", reinterpret_cast<std::uint8_t*>(jpeg.data()), static_cast<std::int32_t>(jpeg.size()));
  ASSERT_GT(jpeg.size(), 2u);
  // 0xff 0xd8 is the marker every JPEG starts with, so the capture really was encoded as one.
  EXPECT_EQ(jpeg.substr(0, 2), std::string("\xff\xd8"));

  // Back in the editor, Ctrl+E copies those bytes beside the layout.
  session->editing = true;
  editor->ExportLayout();
  // The image may be written after the export call returns. This wait shares the first loop's
  // deadline, so both together get 10 seconds.
  while (!std::filesystem::exists(LayoutFile("edited-level.jpg")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frame();
  }
  ASSERT_TRUE(std::filesystem::exists(LayoutFile("edited-level.jpg")));
  // The same bytes as in the cloud, so the export did not encode the picture again.
  EXPECT_EQ(ReadWholeFile(LayoutFile("edited-level.jpg")), jpeg);
  // The platform object goes first, while the environment it was started with is still there.
  runtime().DestroyImmediate(&steamPlatform->GetGameObject());
  steam::Environment::Reset();
}

// While the editor is open a hovered power opens the editor's own power popup, and leaving the
// power closes it again.
TEST_F(LevelEditorControllerTest, AHoveredPowerOpensTheEditorsPowerPopup) {
  PowerInfoPopup* popup = editor->powerInfoPopup.Get();
  ASSERT_NE(popup, nullptr);
  // The popup is built together with the editor but starts hidden, so the later check shows that
  // hovering opened it.
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
  HexTile* tile = TileOn({4, 4}, 8);
  TilePowerBase* power = TilePowerKind14::AddPowerComponent(tile->GetGameObject(), 5);
  ASSERT_NE(power, nullptr);
  // Called directly in place of a real hover, so no pointer or frame is needed.
  power->ShowInfo();
  EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
  EXPECT_EQ(InfoPopup::Current(), popup);
  ASSERT_NE(popup->titleText.Get(), nullptr);
  // The title has to contain the power's name but may hold more text around it.
  EXPECT_NE(popup->titleText->GetText().find(power->GetName()), std::string::npos);
  power->HideInfo();
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
  // Hiding must also clear the current popup, or it would keep naming one that is no longer shown.
  EXPECT_EQ(InfoPopup::Current(), nullptr);
}

}  // namespace
}  // namespace gamecore::testing

// Tests of PlacementController: taking a tile, the preview under the pointer, the commit with
// its undo snapshot, refusals, the tutorial hooks, the placement rules, redraws, rotation,
// held groups, the building-connection markers and the start-cell search.
#include "gamecore/interaction/placement_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/board/tile_factory_prefabs.h"
#include "content/interaction/placement_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/render/board_effect_surface.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/side_pattern.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/objective27.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/undo_history.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/interaction/interaction_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore {
namespace {

using testing::EdgeKinds;
using testing::FakeSfxPool;
using testing::MakeEdgedTile;

// Records the calls that end a level, start the work after a placement or restore a snapshot, and
// does nothing else, so the board stays as the controller left it and can be checked.
class FakeSession : public SessionController {
 public:
  std::vector<bool> ended;
  std::vector<HexTile*> postPlacements;
  std::vector<SessionSnapshot> restored;
  void EndLevel(bool won) override { ended.push_back(won); }
  void StartPostPlacement(HexTile* tile) override { postPlacements.push_back(tile); }
  // The empty handle means there is no running restore behind it; the snapshot is stored before
  // returning.
  engine::CoroutineHandle RestoreSnapshot(SessionSnapshot snapshot, bool /*callerShowsLoading*/) override {
    restored.push_back(std::move(snapshot));
    return {};
  }
};

class FakeSequencePlayer : public EventSequencePlayer {
 public:
  std::vector<std::string> requested;
  // The completion callback is dropped, so nothing in these tests can depend on a sequence having
  // finished.
  void RequestSequence(const std::string& key, Callback /*onComplete*/) override { requested.push_back(key); }
};

// A board object that refuses every tile.
class RefusingObject : public BoardObject {
 public:
  bool BlocksPlacement(HexTile* /*tile*/) override { return true; }
};

// An objective's rule: answers `allow` and counts its calls.
struct RuleOwner {
  bool allow = true;
  int calls = 0;
  bool Test(HexTile* /*tile*/) {
    // Counted before answering, so a refusal counts as a call too. The rule tests use this to see
    // which rules were asked.
    ++calls;
    return allow;
  }
};

// SetUp gives this layer its name and puts the surface collider on it; both have to use the same
// index.
constexpr int kSurfaceLayer = 9;
constexpr EdgeKinds kPlain{2, 2, 2, 2, 2, 2};
// Index 0 is the west side and index 3 the east side, so this tile has its single kind-1 side
// facing west.
constexpr EdgeKinds kWestConnector{1, 2, 2, 2, 2, 2};

// Builds a small level scene with fakes for session, sounds and sequences, and a camera whose aim
// picks the cell under the pointer. Table tests call TearDown and SetUp themselves between cases,
// so both have to work repeatedly within one test.
class PlacementControllerTest : public testing::PointingTest {
 public:  // the scene helpers are used from table lambdas too
  void SetUp() override {
    PointingTest::SetUp();
    // A level scene holds the board effect surface.
    engine::GameObject::Create("BoardEffect")->AddComponent<engine::BoardEffectSurface>();
    engine::Layers::SetLayerName(kSurfaceLayer, kPlacementSurfaceLayer);
    InputContextStack::Push(static_cast<std::int32_t>(InputContext::Gameplay));

    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();

    session = engine::GameObject::Create("Session")->AddComponent<FakeSession>();
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    sounds = engine::GameObject::Create("Sounds")->AddComponent<FakeSfxPool>();
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>();
    hub->placementRejected = "reject";
    hub->tilePlaced = "place";
    hub->kind1TilePlaced = "place-connector";
    auto* registry = engine::GameObject::Create("Registry")->AddComponent<AssetRegistry>();
    content::AssignPlacementPrefabs(*registry);
    sequences = engine::GameObject::Create("Sequences")->AddComponent<FakeSequencePlayer>();

    map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    // Bounds of -3 to 3 on both axes give 7 x 7 = 49 cells. The start-cell tests rely on (20, 0)
    // lying outside them.
    map->minX = map->minY = -3;
    map->maxX = map->maxY = 3;

    // The camera looks straight down; PointAt moves it above a cell, the cursor stays centred.
    auto* rigObject = engine::GameObject::Create("Rig");
    // The rig stays inactive until its pivot and camera are assigned, so it does not come up with
    // those two fields empty.
    rigObject->SetActive(false);
    rig = rigObject->AddComponent<CameraRig>();
    rig->Rig = engine::GameObject::Create("RigPivot");
    auto* cameraObject = engine::GameObject::Create("PlacementCamera");
    rig->Camera = cameraObject->AddComponent<engine::Camera>();
    rigObject->SetActive(true);
    // With the component off, the rig does not compete with PointAt for the camera's position.
    rig->SetEnabled(false);
    auto* surface = engine::GameObject::Create("Surface");
    surface->SetLayer(kSurfaceLayer);
    surface->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    // The box is far wider than the map, so there is still a surface under the camera when it is
    // aimed at cells beyond the bounds.
    surface->AddComponent<engine::Collider>()->size = {100000.0f, 1.0f, 100000.0f};

    controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
    // The delegate is kept in a member because TearDown has to remove the very one that was added.
    placedListener = engine::Delegate<void(HexTile*)>::Lambda([this](HexTile* t) { placedEvents.push_back(t); });
    GameplayEventHub::TilePlaced().Add(placedListener);
    Frame();
    // After the store's start, which loads its slots: one record of a level in progress.
    levels->records.assign(1, LevelRecord{});
    levels->currentIndex = 0;
    Record().inProgress = true;
    Record().layout.levelId = "plain-level";
    // The redraw test counts down from this value: 2, 1, 0.
    Record().redraws = 3;
  }
  void TearDown() override {
    // The lambda captures this fixture, and the event is reached through a static call, so the
    // listener has to go before the fixture does.
    GameplayEventHub::TilePlaced().Remove(placedListener);
    PointingTest::TearDown();
  }

  // Dereferences without a check, so it may be used once SetUp has assigned the record and the
  // current index.
  LevelRecord& Record() { return *levels->GetCurrent(); }

  // Lets a table lambda run a frame on the fixture instance it is handed.
  void Step() { Frame(); }

  void PointAt(HexCell cell) {
    engine::Transform& camera = rig->Camera->GetTransform();
    // With the camera 500 units above the cell and pitched by 90 degrees, the screen centre falls
    // on that cell. The controller notices at the next frame, not in this call.
    camera.SetPosition(HexGridRegistry::CellToWorld(cell) + engine::Vector3{0.0f, 500.0f, 0.0f});
    camera.SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  }

  // A plain board object on every cell within radius of the origin.
  void LayObjects(int radius) {
    // The range is a square of coordinates, not a hexagon: radius 3 fills 49 cells, corners such
    // as (3, 3) included, which is the whole map.
    for (int x = -radius; x <= radius; ++x) {
      for (int y = -radius; y <= radius; ++y) ObjectOn({x, y});
    }
  }
  template <class T = BoardObject>
  T* ObjectOn(HexCell cell, int kind = 0) {
    auto* object = engine::GameObject::Create("Object")->AddComponent<T>();
    object->kind = kind;
    // Registering on an occupied cell replaces the entry there. The refusing-object case depends
    // on this to swap out a plain object.
    HexGridRegistry::SetObjectAt(cell, object);
    return object;
  }

  // The fit index's list for the pattern of these kinds holds the cells (boards too small for
  // its own evaluation to matter).
  static void SeedFit(const EdgeKinds& kinds, const std::vector<HexCell>& cells) {
    PlacementFitIndex::Kinds folded{kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], kinds[5]};
    // The stored lists are keyed by the folded pattern, so the kinds have to be folded before the
    // lookup; otherwise the cells could land under a key that is not asked for.
    PlacementFitIndex::FoldKinds(folded);
    PlacementFitIndex::StoredCells(SidePattern(folded)) = cells;
  }

  // The active kind-5 start tile at (0, 0), a source through its kind-3 east side.
  HexTile* StartTile() {
    HexTile* start = MakeEdgedTile({0, 0}, {2, 2, 2, 3, 2, 2}, true, 0.0f, "Start");
    start->kind = 5;
    // The group contains the tile itself, so the start tile counts as grouped and a connector
    // beside it has something to join.
    start->groups.committedGroup = {start};
    return start;
  }

  // A new inactive tile of the kinds, with a hover target, taken into the hand.
  HexTile* TakeNew(const EdgeKinds& kinds, int kind, HexCell spawn = {9, 9}) {
    // Spawns inactive and, by default, outside the map, so a tile found on a map cell afterwards
    // was moved there by TakeTile.
    HexTile* tile = MakeEdgedTile(spawn, kinds, false, 0.0f, "Held");
    tile->kind = kind;
    // The hover target has to be a child before TakeTile runs, since taking the tile is what
    // switches it off.
    hover = engine::GameObject::Create("Hover", &tile->GetGameObject())->AddComponent<HoverTarget>();
    controller->TakeTile(&tile->GetGameObject());
    return tile;
  }

  // The scenario's board: start tile, plain objects, a kind-1 tile in hand over (0, 1).
  HexTile* ScenarioBoard() {
    // The order matters: the fit index needs the tiles and objects in place when it is rebuilt,
    // and the pointer has to be set before the tile is taken, because taking searches for a start
    // cell from there.
    StartTile();
    LayObjects(3);
    PlacementFitIndex::Rebuild();  // the index evaluates the board itself
    PointAt({0, 1});
    return TakeNew(kWestConnector, 1);
  }

  void Press() {
    // The button stays down afterwards. A second press needs Release in between, or there is no
    // new press for the controller to see.
    MouseButton(engine::MouseButton::Left, true);
    Frame();
  }
  void Release() {
    MouseButton(engine::MouseButton::Left, false);
    Frame();
  }
  // Moves the preview to the cell (one frame), then presses in a frame that moves nothing.
  void ConfirmAt(HexCell cell) {
    PointAt(cell);
    // Without this frame the tile would still be moving when the press arrives, and the confirm
    // would be ignored.
    Frame();
    Press();
  }
  // Tells whether this frame's press is still available: a placement has used it up, while a
  // refusal leaves it for others.
  static bool PressUnconsumed() { return InputState::TryConsumeMousePress(MouseButtonId::Left, false); }
  int ActiveHints() const {
    int count = 0;
    // A reference can be empty or its marker switched off, so the number of active hints can be
    // lower than the size of the list.
    for (const auto& marker : controller->HintMarkers) count += marker.Get() != nullptr && marker->ActiveSelf() ? 1 : 0;
    return count;
  }

  LevelStore* levels = nullptr;
  FakeSession* session = nullptr;
  FakeSfxPool* sounds = nullptr;
  FakeSequencePlayer* sequences = nullptr;
  MapManager* map = nullptr;
  CameraRig* rig = nullptr;
  PlacementController* controller = nullptr;
  HoverTarget* hover = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
  std::vector<HexTile*> placedEvents;
  engine::Delegate<void(HexTile*)> placedListener;
};

// --- the scenario ---

TEST_F(PlacementControllerTest, ConfirmOnASettledPreviewPlacesTheTileWithItsUndoSnapshot) {
  // Follows one tile from hand to board: start cell, a press that only moves it, the press that
  // places it, then the undo.
  HexTile* tile = ScenarioBoard();
  EXPECT_EQ(tile->Cell(), (HexCell{0, 1}));  // the start cell under the pointer
  const std::vector<HexCell> fits = tile->GetFitCells();
  // At (1, 0) the tile's kind-1 west side faces the kind-3 east side of the start tile at (0, 0),
  // which makes this cell a fit.
  EXPECT_NE(std::find(fits.begin(), fits.end(), HexCell{1, 0}), fits.end());
  EXPECT_EQ(ActiveHints(), static_cast<int>(fits.size()));
  ASSERT_TRUE(controller->CursorMarker.Get() != nullptr);
  EXPECT_TRUE(controller->CursorMarker->ActiveSelf());
  EXPECT_FALSE(hover->Enabled());
  // Set to a value other than 0, so that the reset on placement can be seen.
  Record().saveMark = 7;

  // Frame 1: the pointer moves to (1, 0) with a press: the tile follows, nothing is placed.
  PointAt({1, 0});
  Press();
  EXPECT_EQ(tile->Cell(), (HexCell{1, 0}));
  EXPECT_TRUE(controller->HeldTile == tile);
  EXPECT_TRUE(sounds->played.empty());
  Release();

  // Frame 2: pressed again over the same cell: placed.
  Press();
  EXPECT_FALSE(PressUnconsumed());
  EXPECT_TRUE(tile->IsActive());
  // The placed tile has joined a group through its west side; before the commit it was only a
  // preview.
  EXPECT_FALSE(tile->groups.committedGroup.empty());
  // Kind 1 has its own clip; the general "place" clip is not played along with it.
  EXPECT_EQ(sounds->played, std::vector<AudioClipRef>{"place-connector"});
  EXPECT_EQ(placedEvents, std::vector<HexTile*>{tile});
  EXPECT_EQ(UndoHistory::UndoCount(), 1u);
  EXPECT_EQ(Record().saveMark, 0);
  // One placement leads to one encoded save, which goes with the single undo step above.
  EXPECT_EQ(levels->EncodedCount(), 1u);
  EXPECT_EQ(session->postPlacements, std::vector<HexTile*>{tile});
  EXPECT_FALSE(controller->Committing);

  // The snapshot holds the board without the placed tile.
  const auto& tiles = Record().snapshot.content.tiles;
  // The snapshot is taken before the tile joins the board, so it holds the start tile alone. That
  // is what makes undo remove the new tile.
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ((HexCell{tiles[0].x, tiles[0].y}), (HexCell{0, 0}));

  // The hand is empty: no marker shows and the tile's hover targets work again.
  EXPECT_TRUE(controller->HeldTile == nullptr);
  EXPECT_EQ(ActiveHints(), 0);
  EXPECT_TRUE(controller->HintMarkers.empty());
  EXPECT_FALSE(controller->CursorMarker->ActiveSelf());
  EXPECT_TRUE(controller->ConnectionMarkers.empty());
  EXPECT_TRUE(controller->HighlightedEdges.empty());
  EXPECT_TRUE(hover->Enabled());

  // Copied by value, so the comparison below does not depend on what Undo does to the record.
  const SessionSnapshot snapshot = Record().snapshot;
  UndoHistory::Undo();
  ASSERT_EQ(session->restored.size(), 1u);
  EXPECT_EQ(session->restored[0], snapshot);
}

// --- refusals ---

TEST_F(PlacementControllerTest, RefusedConfirmPlaysTheRejectClipOnceAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(PlacementControllerTest&)> arrange;
    HexCell target;
  };
  // Each case breaks a different check. In the conflict case the tile at (2, 0) turns its kind-1
  // west side to the held tile's kind-2 east side at (1, 0). Cell (3, 0) has a board object but no
  // active tile next to it.
  const std::vector<Case> cases = {
      {"another tile's cell", [](PlacementControllerTest&) {}, {0, 0}},
      {"an edge conflicts",
       [](PlacementControllerTest&) { MakeEdgedTile({2, 0}, {1, 2, 2, 2, 2, 2}, true, 0.0f, "Clash"); },
       {1, 0}},
      {"a rule fails",
       [](PlacementControllerTest& t) {
         // Static because the rule keeps a pointer to it and is still called after this lambda has
         // returned.
         static RuleOwner refusing;
         refusing.allow = false;
         t.controller->AddPlacementRule(PlacementController::PlacementRule::Member<&RuleOwner::Test>(&refusing));
       },
       {1, 0}},
      {"no active tile touched", [](PlacementControllerTest&) {}, {3, 0}},
      {"the board object refuses",
       [](PlacementControllerTest& t) { t.ObjectOn<RefusingObject>({1, 0}); },
       {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh scene, so rules, sounds and tiles of one case cannot affect the
    // next.
    TearDown();
    SetUp();
    HexTile* tile = ScenarioBoard();
    PointAt({1, 0});
    Frame();
    // The board changes after the tile was taken and has settled on (1, 0), so the refusal has to
    // come from a check made later than the start-cell search.
    c.arrange(*this);
    ConfirmAt(c.target);
    // Exactly one clip: a refused confirm gives feedback once and does not repeat while the button
    // stays down in that frame.
    EXPECT_EQ(sounds->played, std::vector<AudioClipRef>{"reject"});
    EXPECT_TRUE(PressUnconsumed());
    EXPECT_TRUE(controller->HeldTile == tile);
    EXPECT_FALSE(tile->IsActive());
    EXPECT_TRUE(placedEvents.empty());
    EXPECT_EQ(UndoHistory::UndoCount(), 0u);
    EXPECT_TRUE(session->postPlacements.empty());
  }
}

TEST_F(PlacementControllerTest, NothingHappensInAFrameThatMovedOrTurnedOrOverTheInterfaceOrUnderAnotherContext) {
  struct Case {
    const char* name;
    std::function<void(PlacementControllerTest&)> arrange;
  };
  const std::vector<Case> cases = {
      {"moved", [](PlacementControllerTest& t) { t.PointAt({-1, 1}); }},
      {"turned", [](PlacementControllerTest&) { Key(InputKey::Q, true); }},
      {"over the interface", [](PlacementControllerTest& t) { t.uiCover->SetActive(true); }},
      {"another context on top",
       [](PlacementControllerTest&) { InputContextStack::Push(static_cast<std::int32_t>(InputContext::MessageDialog)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    HexTile* tile = ScenarioBoard();
    PointAt({1, 0});
    Frame();
    // The change is made without running a frame, so it reaches the controller together with the
    // press.
    c.arrange(*this);
    Press();
    // Not even the reject clip plays: such a press is ignored, not judged and refused.
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_TRUE(controller->HeldTile == tile);
    EXPECT_FALSE(tile->IsActive());
    EXPECT_TRUE(placedEvents.empty());
  }
}

TEST_F(PlacementControllerTest, FirstConnectorTileOfTheThirdTutorialPlaysItsSequenceFirst) {
  // The level id has to be set before the first confirm, since the tutorial branch depends on it.
  Record().layout.levelId = std::string(kTutorialLevel3);
  HexTile* tile = ScenarioBoard();
  ConfirmAt({1, 0});
  EXPECT_EQ(sequences->requested, std::vector<std::string>{kFirstConnectorSequence});
  // The first confirm is spent on the sequence: no clip, no placement, and the press is not
  // consumed.
  EXPECT_TRUE(sounds->played.empty());
  EXPECT_TRUE(PressUnconsumed());
  EXPECT_TRUE(controller->HeldTile == tile);
  // The flag is what lets the next press through; without it each confirm would request the
  // sequence again.
  EXPECT_TRUE(session->HasLevelFlag(PlacementController::kFirstConnectorFlag));

  Release();
  // This press takes the normal path and places the tile, and the request count stays at one.
  Press();
  EXPECT_TRUE(tile->IsActive());
  EXPECT_EQ(placedEvents.size(), 1u);
  EXPECT_EQ(sequences->requested.size(), 1u);
}

TEST_F(PlacementControllerTest, FirstConnectorTileOfTheFourthTutorialRegistersItsObjectiveOnce) {
  Record().layout.levelId = std::string(kTutorialLevel4);
  HexTile* tile = ScenarioBoard();
  ConfirmAt({1, 0});
  ASSERT_TRUE(tile->IsActive());
  // Fatal on a mismatch, because the next line reads the first entry.
  ASSERT_EQ(ObjectiveRegistry::Registered().size(), 1u);
  EXPECT_NE(dynamic_cast<Objective27*>(ObjectiveRegistry::Registered()[0].get()), nullptr);

  EXPECT_TRUE(session->HasLevelFlag(PlacementController::kFirstConnectorFlag));  // so never again
  // The registry is static, so an objective left in it would be seen by later tests.
  ObjectiveRegistry::Clear();
}

TEST_F(PlacementControllerTest, EditorPlacementRaisesTheEventWithoutUndoOrSave) {
  session->editing = true;
  // With a half size of 3 the cell (2, 2) is inside although its coordinates add up to 4: x and y
  // are limited separately.
  session->editedLayout.shape.halfSize = 3;
  auto* editor = engine::GameObject::Create("Editor")->AddComponent<LevelEditorController>();
  LayObjects(3);
  PointAt({2, 2});
  // There is no start tile on this board; the editor accepts a tile without neighbours.
  HexTile* tile = TakeNew(kPlain, 2);
  Frame();
  Press();
  EXPECT_EQ(placedEvents, std::vector<HexTile*>{tile});
  EXPECT_TRUE(editor->IsDirty());  // the editor took the tile over
  // Playing and editing share the placed event, but undo, saving and the work after a placement
  // are left to play mode.
  EXPECT_EQ(UndoHistory::UndoCount(), 0u);
  EXPECT_EQ(levels->EncodedCount(), 0u);
  EXPECT_TRUE(session->postPlacements.empty());
}

TEST_F(PlacementControllerTest, ATileThatFitsNowhereEndsTheLevelWhenTheMessageIsConfirmed) {
  // The dialog has to exist before the tile is taken, because taking it is what brings up the
  // message.
  auto* dialog = engine::GameObject::Create("Dialog")->AddComponent<MessageDialog>();
  LayObjects(1);
  HexTile* tile = TakeNew({1, 1, 1, 1, 1, 2}, 1);  // no fit cell known
  // The tile remains in hand while the message waits; nothing ends until the button is pressed.
  EXPECT_TRUE(controller->HeldTile == tile);
  EXPECT_TRUE(session->ended.empty());
  dialog->OnFirstButton();
  // The value false reports the level as lost.
  EXPECT_EQ(session->ended, std::vector<bool>{false});
}

TEST_F(PlacementControllerTest, TakingABuildingSelectsItWhenTheOptionIsOn) {
  // One known fit cell keeps TakeTile from reporting that the tile fits nowhere.
  SeedFit(kPlain, {{1, 0}});
  GeneralSettingsPanel::SetShowRangeOnTake(true);
  HexTile* building = MakeEdgedTile({9, 9}, kPlain, false, 0.0f, "Building");
  building->kind = 0;
  // Added before the take, so that there is a host to select.
  auto* host = building->GetGameObject().AddComponent<UpgradeHost>();
  controller->TakeTile(&building->GetGameObject());
  EXPECT_TRUE(host->IsSelected());
}

// --- placement rules ---

TEST_F(PlacementControllerTest, PlacementRulesAndTheBuiltInChecks) {
  HexTile* start = StartTile();
  LayObjects(3);
  HexTile* plain = MakeEdgedTile({-1, 0}, kPlain, false, 0.0f, "Plain");
  // Assigned directly instead of through TakeTile, so no start cell is searched and the tile stays
  // where the test puts it.
  controller->HeldTile = plain;
  EXPECT_FALSE(controller->IsPlacementBlocked(plain));  // touches the active start tile

  plain->SetCell({-3, 0});
  EXPECT_TRUE(controller->IsPlacementBlocked(plain));  // touches no active tile
  plain->SetCell({-1, 0});

  // A connector that faces no grouped or kind-5 tile is refused, beside an active tile too.
  HexTile* loose = MakeEdgedTile({0, 2}, {2, 2, 2, 1, 2, 2}, true, 0.0f, "Loose");
  HexTile* connector = MakeEdgedTile({1, 2}, kWestConnector, false, 0.0f, "Connector");
  controller->HeldTile = connector;
  EXPECT_TRUE(controller->IsPlacementBlocked(connector));
  // With the start tile in its group, the neighbour counts as part of a network and the connector
  // may join it.
  loose->groups.committedGroup = {loose, start};
  EXPECT_FALSE(controller->IsPlacementBlocked(connector));

  // A cell without a board object refuses any tile.
  controller->HeldTile = plain;
  // A null object clears the cell, although the active neighbour is still there.
  HexGridRegistry::SetObjectAt({-1, 0}, nullptr);
  EXPECT_TRUE(controller->IsPlacementBlocked(plain));
  ObjectOn({-1, 0});

  // The first refusing rule ends the evaluation.
  RuleOwner first, second;
  first.allow = false;
  const auto ruleA = PlacementController::PlacementRule::Member<&RuleOwner::Test>(&first);
  const auto ruleB = PlacementController::PlacementRule::Member<&RuleOwner::Test>(&second);
  // Rules are asked in the order they were added, so the refusing one comes first and the second
  // is not reached.
  controller->AddPlacementRule(ruleA);
  controller->AddPlacementRule(ruleB);
  EXPECT_TRUE(controller->IsPlacementBlocked(plain));
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);

  // Added twice and removed once, a rule stays in force.
  controller->AddPlacementRule(ruleA);
  EXPECT_TRUE(controller->RemovePlacementRule(ruleA));
  EXPECT_TRUE(controller->IsPlacementBlocked(plain));
  EXPECT_TRUE(controller->RemovePlacementRule(ruleA));
  // With no entry left, removal reports false instead of failing.
  EXPECT_FALSE(controller->RemovePlacementRule(ruleA));
  EXPECT_FALSE(controller->IsPlacementBlocked(plain));
  // Removal takes the earliest entry: A, B, A becomes B, A. The second rule is therefore asked
  // once before A refuses and once more after A is gone, which makes 2.
  EXPECT_EQ(second.calls, 2);
}

TEST_F(PlacementControllerTest, ARefusedPreviewForcesItsEdgesIntoConflictUntilItPasses) {
  StartTile();
  LayObjects(3);
  // Three cells away from the start tile, so it is refused for touching no active tile, not for a
  // mismatch of sides.
  HexTile* plain = MakeEdgedTile({-3, 0}, kPlain, false, 0.0f, "Plain");
  plain->ConflictMarker = engine::GameObject::Create("Conflict", &plain->GetGameObject());
  controller->HeldTile = plain;
  controller->RefreshPreviewState();
  EXPECT_TRUE(plain->ConflictMarker->ActiveSelf());
  // This side faces no tile at all, so its conflict can only come from the refusal of the whole
  // preview.
  EXPECT_TRUE(plain->edges[2]->forcedConflict);
  plain->SetCell({-1, 0});
  controller->RefreshPreviewState();
  EXPECT_FALSE(plain->ConflictMarker->ActiveSelf());
  // The forced state has to be cleared as soon as the cell passes, or the sides would go on
  // showing a conflict on a valid cell.
  EXPECT_FALSE(plain->edges[2]->forcedConflict);
}

TEST_F(PlacementControllerTest, HeldTileOverAnotherTileIsHiddenUntilTheNextCheck) {
  StartTile();
  LayObjects(3);
  MakeEdgedTile({-1, 0}, kPlain, true, 0.0f, "Other");
  HexTile* held = MakeEdgedTile({-1, 0}, kPlain, false, 0.0f, "Held");
  controller->HeldTile = held;
  // The check has a side effect: it hides the held object while another tile occupies the cell.
  EXPECT_TRUE(controller->IsPlacementBlocked(held));
  EXPECT_FALSE(held->GetGameObject().ActiveSelf());
  // Moving alone does not bring the tile back; the next check does.
  held->SetCell({-1, 1});
  EXPECT_FALSE(controller->IsPlacementBlocked(held));
  EXPECT_TRUE(held->GetGameObject().ActiveSelf());
}

TEST_F(PlacementControllerTest, EditorRefusesCellsOutsideTheHalfSizeOnly) {
  session->editing = true;
  session->editedLayout.shape.halfSize = 2;
  // The objects reach one cell beyond the half size of 2, so the two refusals below come from the
  // limit and not from a missing board object.
  LayObjects(3);
  HexTile* tile = MakeEdgedTile({2, -2}, kWestConnector, false, 0.0f, "Edited");
  controller->HeldTile = tile;
  // Cell (2, -2) lies exactly on the limit, which is still inside. The connector has no group to
  // join either, and the editor accepts that.
  EXPECT_FALSE(controller->IsPlacementBlocked(tile));  // no neighbour needed in the editor
  tile->SetCell({3, 0});
  EXPECT_TRUE(controller->IsPlacementBlocked(tile));
  tile->SetCell({0, -3});
  EXPECT_TRUE(controller->IsPlacementBlocked(tile));
}

// --- redraws ---

TEST_F(PlacementControllerTest, EachRedrawSpendsOneAndBringsANewTileOfTheSameEntry) {
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
  // The factory has to be configured and started before the deck asks it for a tile.
  content::ConfigureTileFactory(*factory);
  auto* deck = engine::GameObject::Create("Deck")->AddComponent<TileDeck>();
  Frame();
  const DeckEntry entry{2, 0, {}};
  deck->AppendBundle({entry});
  // Drawing puts the tile into the controller's hand, so the loop starts with a tile to replace.
  deck->NextTile();
  ASSERT_TRUE(controller->HeldTile.Get() != nullptr);
  for (const int left : {2, 1, 0}) {
    const HexTile* before = controller->HeldTile.Get();
    Key(InputKey::R, true);
    Frame();
    // The key is released for a frame, so the next round sees a new press and not a held key.
    Key(InputKey::R, false);
    Frame();
    EXPECT_EQ(Record().redraws, left);
    ASSERT_TRUE(controller->HeldTile.Get() != nullptr);
    EXPECT_NE(controller->HeldTile.Get(), before);
    // The tile in hand and the first tile of the queue are the same object, so a redraw has to
    // replace both together.
    EXPECT_EQ(controller->HeldTile->GetGameObject().Id(), deck->queuedTiles[0].Id());
    EXPECT_EQ(controller->HeldTile->kind, 2);
    // The entry stays pending: a redraw changes the object and does not use up an entry of the
    // deck.
    EXPECT_EQ(deck->pending, std::vector<DeckEntry>{entry});
  }
  // None left: the key does nothing.
  const HexTile* last = controller->HeldTile.Get();
  Key(InputKey::R, true);
  Frame();
  EXPECT_EQ(Record().redraws, 0);
  EXPECT_EQ(controller->HeldTile.Get(), last);
}

TEST_F(PlacementControllerTest, RedrawSpendsNothingInTheFirstTutorialOrWithABuildingInHand) {
  struct Case {
    const char* name;
    std::string levelId;
    int kind;
  };
  for (const Case& c : {Case{"first tutorial", std::string(kTutorialLevel1), 2}, Case{"building", "plain-level", 0}}) {
    SCOPED_TRACE(c.name);
    Record().layout.levelId = c.levelId;
    // The scene is not rebuilt between these cases, so the count is set again each time.
    Record().redraws = 3;
    controller->HeldTile = MakeEdgedTile({9, 9}, kPlain, false, 0.0f, "Held");
    controller->HeldTile->kind = c.kind;
    // Called directly, so the refusal is in the method itself and not in the handling of the key.
    controller->RedrawTile();
    EXPECT_EQ(Record().redraws, 3);
  }
}

// --- rotation ---

TEST_F(PlacementControllerTest, RotationInputTurnsTheHeldTileBySixtyDegrees) {
  // The input function runs twice per case, with true to press and false to release. The wheel
  // ignores the second call, since it has nothing to release.
  struct Case {
    const char* name;
    std::function<void(PlacementControllerTest&, bool)> input;
    float yaw;
  };
  const std::vector<Case> cases = {
      {"Q", [](PlacementControllerTest&, bool down) { Key(InputKey::Q, down); }, -60.0f},
      {"E", [](PlacementControllerTest&, bool down) { Key(InputKey::E, down); }, 60.0f},
      {"wheel up", [](PlacementControllerTest&, bool down) { if (down) Scroll(0.0f, 1.0f); }, -60.0f},
      {"left shoulder",
       [](PlacementControllerTest& t, bool down) { PadButton(*t.pad, engine::GamepadButton::LeftShoulder, down); },
       -60.0f},
      {"right shoulder",
       [](PlacementControllerTest& t, bool down) { PadButton(*t.pad, engine::GamepadButton::RightShoulder, down); },
       60.0f},
      {"right shoulder with the right trigger held",
       [](PlacementControllerTest& t, bool down) {
         // While the trigger is held, the shoulder button does not turn the tile, hence the
         // expected yaw of 0.
         PadButton(*t.pad, engine::GamepadButton::RightTrigger, down);
         if (down) t.Step();  // the trigger is held before the shoulder comes
         PadButton(*t.pad, engine::GamepadButton::RightShoulder, down);
       },
       0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    pad = AssignedPad();
    // With a known fit cell the take goes through without the message about a tile that fits
    // nowhere.
    SeedFit(kPlain, {{1, 0}});
    HexTile* tile = TakeNew(kPlain, 2);
    c.input(*this, true);
    Frame();
    c.input(*this, false);
    const engine::Quaternion expected = engine::Quaternion::Euler(0.0f, c.yaw, 0.0f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The limit allows about 1.6 degrees of error, while a missing step of 60 degrees
    // would give 0.866.
    EXPECT_GT(std::abs(engine::Quaternion::Dot(tile->GetTransform().Rotation(), expected)), 0.9999f);
  }
}

TEST_F(PlacementControllerTest, TurningBackAndForthRestoresFacingCellsAndTheStripCopy) {
  auto* strip = engine::GameObject::Create("Strip")->AddComponent<UpcomingTileStrip>();
  auto* slot = engine::GameObject::Create("Slot");
  auto* copy = engine::GameObject::Create("Copy", slot);
  // The strip's first slot holds a copy of the tile in hand, which has to turn along with it.
  strip->Slots.emplace_back(slot);
  HexTile* tile = MakeEdgedTile({1, 1}, kPlain, false, 0.0f, "Held");
  tile->kind = 2;
  controller->HeldTile = tile;
  // TakeTile was bypassed, so the object that turns has to be set by hand next to the tile.
  controller->HeldTransform = &tile->GetGameObject();
  std::vector<std::optional<HexCell>> facing;
  for (const auto& edge : tile->edges) facing.push_back(edge->GetFacingCell());
  const engine::Quaternion copyBefore = copy->GetTransform().Rotation();

  Key(InputKey::Q, true);
  Frame();
  Key(InputKey::Q, false);
  Frame();
  // Checks that the first turn really happened; otherwise the comparison after turning back would
  // pass without any rotation.
  EXPECT_NE(tile->edges[0]->GetFacingCell(), facing[0]);
  Key(InputKey::E, true);
  Frame();
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(tile->edges[i]->GetFacingCell(), facing[i]);
  EXPECT_GT(std::abs(engine::Quaternion::Dot(copy->GetTransform().Rotation(), copyBefore)), 0.9999f);
}

TEST_F(PlacementControllerTest, BuildingsDoNotTurnAndTheRightMouseButtonStopsTurning) {
  HexTile* building = MakeEdgedTile({1, 1}, kPlain, false, 0.0f, "Building");
  // The same tile is tried as kind 0 and kind 2, so the kind alone decides whether it may turn.
  building->kind = 0;
  controller->HeldTile = building;
  EXPECT_FALSE(controller->CanRotate());
  building->kind = 2;
  EXPECT_TRUE(controller->CanRotate());
  MouseButton(engine::MouseButton::Right, true);
  Frame();
  Frame();  // held from the frame after the press
  EXPECT_FALSE(controller->CanRotate());
}

TEST_F(PlacementControllerTest, ATurnedGroupKeepsItsMembersInOrderAroundTheFirst) {
  const HexCell centre{0, 0};
  std::vector<engine::GameObject*> objects{&MakeEdgedTile(centre, kPlain, false)->GetGameObject()};
  const std::vector<HexCell> around = HexTile::NeighbourCellsOf(centre);
  // Takes five of the six neighbours in an order that starts at entry 2 and ends at entry 1, with
  // entry 0 left out. Mapping the members by their plain neighbour index would therefore go wrong.
  for (const std::size_t entry : {2u, 3u, 4u, 5u, 1u}) objects.push_back(&MakeEdgedTile(around[entry], kPlain, false)->GetGameObject());
  controller->HoldTileGroup(objects);
  ASSERT_EQ(controller->HeldGroup.size(), 6u);

  PlacementController::RotateGroup(controller->HeldGroup, 1);
  const HexTile* first = controller->HeldGroup[0].Get();
  // The expected cells come from the first tile's new rotation, since it is the pivot and stays on
  // its cell.
  const std::vector<HexCell> turned = HexTile::RotatedNeighbourCells(centre, first->GetTransform().Rotation());
  const std::array<std::size_t, 5> entries{2, 3, 4, 5, 1};
  // Member 0 is the pivot, so member i belongs to entry i - 1: member 1 has to be on turned
  // neighbour 2.
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(controller->HeldGroup[i]->Cell(), turned[entries[i - 1]]) << i;
  // Guards against a turn that did nothing, which would satisfy the loop above as well.
  EXPECT_NE(controller->HeldGroup[1]->Cell(), around[2]);
}

TEST_F(PlacementControllerTest, HoldingAnObjectHidesTheHintMarkersButKeepsThem) {
  SeedFit(kPlain, {{1, 0}, {2, 0}});
  TakeNew(kPlain, 2);
  ASSERT_EQ(ActiveHints(), 2);
  controller->HoldObject(*engine::GameObject::Create("Rock"));
  EXPECT_EQ(ActiveHints(), 0);
  // The markers are switched off but stay in the list, unlike after a placement, which empties it.
  EXPECT_EQ(controller->HintMarkers.size(), 2u);
  EXPECT_TRUE(controller->HeldTile == nullptr);
}

// --- building-connection markers ---

TEST_F(PlacementControllerTest, JoiningTwoSeparateBuildingsShowsOneMarkerAboveEach) {
  // West and East each show a kind-6 side to the gap at (1, 0), and the held tile has kind 6 on
  // both of its ends, so it would bridge them.
  HexTile* west = MakeEdgedTile({0, 0}, {2, 2, 2, 6, 2, 2}, true, 0.0f, "West");
  HexTile* east = MakeEdgedTile({2, 0}, {6, 2, 2, 2, 2, 2}, true, 0.0f, "East");
  west->kind = east->kind = 0;
  HexTile* held = MakeEdgedTile({1, 0}, {6, 2, 2, 6, 2, 2}, false, 0.0f, "Held");
  held->kind = 2;
  for (HexTile* t : {west, east, held}) testing::LinkSameKinds(t);
  controller->HeldTile = held;
  // Both buildings need their own network lists before the preview can tell that they are
  // separate.
  PlacementController::RefreshTileEdges(west, false);
  PlacementController::RefreshTileEdges(east, false);

  controller->ShowEdgeConnections(held);
  ASSERT_EQ(controller->ConnectionMarkers.size(), 2u);
  EXPECT_TRUE(controller->ConnectionMarkers[0]->ActiveSelf());
  EXPECT_FALSE(controller->HighlightedEdges.empty());

  // Once both buildings are in one network, the same preview shows no marker.
  for (const auto& marker : controller->ConnectionMarkers) marker->SetActive(false);
  controller->ConnectionMarkers.clear();
  controller->HighlightedEdges.clear();
  west->edges[0]->kind = 6;
  // The sides of both buildings now share one member list, so the bridge would join nothing new.
  west->edges[0]->kind4Members = {west->edges[0], east->edges[0]};
  controller->ShowEdgeConnections(held);
  EXPECT_TRUE(controller->ConnectionMarkers.empty());
}

// --- the start cell ---

TEST_F(PlacementControllerTest, ASecondTakenTileReplacesTheFirstTilesHintMarkers) {
  ScenarioBoard();
  // A copy of the list, because the second take replaces the controller's own.
  std::vector<engine::Ref<engine::GameObject>> first = controller->HintMarkers;
  ASSERT_FALSE(first.empty());
  HexTile* second = TakeNew(kPlain, 2, {8, 8});
  const std::vector<HexCell> fits = second->GetFitCells();
  EXPECT_EQ(controller->HintMarkers.size(), fits.size());
  EXPECT_EQ(ActiveHints(), static_cast<int>(fits.size()));
  const auto& now = controller->HintMarkers;
  int stale = 0;
  for (const auto& marker : first) {
    // Markers may be used again for the new tile, so one that is in both lists is not a leftover,
    // even when it is active.
    const bool reused = std::find(now.begin(), now.end(), marker) != now.end();
    if (!reused && marker.Get() != nullptr && marker->ActiveSelf()) ++stale;
  }
  EXPECT_EQ(stale, 0) << "the first tile's markers are put away";
}

TEST_F(PlacementControllerTest, InGamepadModeThePreviewFollowsTheScreenCentreNotTheCursor) {
  HexTile* tile = ScenarioBoard();
  InputMode::SetMode(true);
  // The cursor is moved near the corner of the screen while the camera is centred on (1, 0), so
  // the two would give different cells.
  cursor->position = {5.0f, 5.0f, 0.0f};
  PointAt({1, 0});
  Frame();
  Frame();
  EXPECT_EQ(tile->Cell(), (HexCell{1, 0}));
  // The mode is static and has to be put back, or later tests would run in gamepad mode.
  InputMode::SetMode(false);
}

TEST_F(PlacementControllerTest, StartCellIsTheFirstUsableCellOfTheNearestRing) {
  const HexCell pointer{0, 0};
  ObjectOn(pointer, 3);  // kind 3 is never usable
  const std::vector<HexCell> ring = HexTile::ExpandCells({pointer}, 1, false);
  // Entry 4 is filled before entry 2, so finding entry 2 shows that the order of the ring decides
  // and not the order of creation.
  ObjectOn(ring[4]);
  ObjectOn(ring[2]);
  HexCell found;
  ASSERT_TRUE(PlacementController::FindStartCell(pointer, found));
  EXPECT_EQ(found, ring[2]);

  // A second ring is reached only when the first has nothing usable.
  const std::vector<HexCell> second = HexTile::CellsWithinOf(pointer, 2, true);
  // Empties the first ring, so that the search has to go one ring further.
  HexGridRegistry::SetObjectAt(ring[2], nullptr);
  HexGridRegistry::SetObjectAt(ring[4], nullptr);
  ObjectOn(second.back());
  ASSERT_TRUE(PlacementController::FindStartCell(pointer, found));
  EXPECT_EQ(found, second.back());
}

TEST_F(PlacementControllerTest, StartCellSearchStopsOnceItLeavesTheMap) {
  HexCell found;
  // With no board object anywhere the search has to end by itself and report false, not widen
  // forever.
  EXPECT_FALSE(PlacementController::FindStartCell({0, 0}, found));  // nothing usable on the map
  EXPECT_FALSE(PlacementController::FindStartCell({20, 0}, found));  // from off the map too

  ObjectOn({-2, 3});
  // From x = 20 to the map's edge at x = 3 there are 17 steps, so the first 16 rings miss the map.
  // Being off the map must not stop the search before it has reached it.
  ASSERT_TRUE(PlacementController::FindStartCell({20, 0}, found));  // walks inward to the map
  EXPECT_EQ(found, (HexCell{-2, 3}));

  // Taking a tile where nothing is usable leaves it on its cell.
  HexGridRegistry::SetObjectAt({-2, 3}, nullptr);
  // The tile has a known fit, yet the board has no usable start cell. The two are separate
  // questions, and only the second is tested here.
  SeedFit(kPlain, {{1, 0}});
  PointAt({1, 1});
  HexTile* tile = TakeNew(kPlain, 2, {7, 7});
  EXPECT_EQ(tile->Cell(), (HexCell{7, 7}));
}

// --- the relink of restored tiles ---

TEST_F(PlacementControllerTest, RelinkRefreshesTheListedTilesNetworksAfterTwoFrames) {
  using testing::EdgeOf;
  // Positions of the west and east sides in a tile's list of six.
  constexpr int W = 0, E = 3;
  HexTile* a = MakeEdgedTile({0, 0}, {2, 2, 2, 4, 2, 2}, true, 0.0f, "A");
  HexTile* b = MakeEdgedTile({1, 0}, {4, 2, 2, 2, 2, 2}, true, 0.0f, "B");
  // This tile's kind-5 side faces an empty cell, so its network can contain nothing but itself.
  HexTile* c = MakeEdgedTile({5, 5}, {2, 2, 2, 5, 2, 2}, true, 0.0f, "C");
  for (HexTile* t : {a, b, c}) testing::LinkSameKinds(t);
  StepFrames(3);  // the tiles settle; then their network lists are dropped, as a fresh load has them
  for (HexTile* t : {a, b, c}) {
    for (const auto& edge : t->edges) {
      // Emptied so that whatever appears later was put there by the relink.
      edge->kind4Members.clear();
      edge->kind5Members.clear();
    }
  }
  auto* host = engine::GameObject::Create("Host")->AddComponent<engine::testing::ProbeComponent>();
  host->StartCoroutine(PlacementController::RelinkTilesRoutine({a, b, c}));
  StepFrames(1);
  // After one frame nothing has been refreshed; the work is done in the second.
  EXPECT_TRUE(EdgeOf(a, E)->kind4Members.empty());
  StepFrames(1);
  // The east side of A and the west side of B face each other with kind 4, so each list holds both
  // sides.
  EXPECT_EQ(EdgeOf(a, E)->kind4Members.size(), 2u);
  EXPECT_EQ(EdgeOf(b, W)->kind4Members.size(), 2u);
  EXPECT_EQ(EdgeOf(c, E)->kind5Members, TileEdge::EdgeList{EdgeOf(c, E)});
}

TEST_F(PlacementControllerTest, RelinkSkipsTilesDestroyedMeanwhile) {
  HexTile* a = MakeEdgedTile({0, 0}, {2, 2, 2, 4, 2, 2}, true, 0.0f, "A");
  testing::LinkSameKinds(a);
  auto* host = engine::GameObject::Create("Host")->AddComponent<engine::testing::ProbeComponent>();
  host->StartCoroutine(PlacementController::RelinkTilesRoutine({a}));
  // Destroyed while the routine is still waiting, so the routine has to check its tiles after the
  // wait and not only when it starts.
  engine::Runtime::Current().Destroy(&a->GetGameObject());
  StepFrames(3);  // nothing left to refresh, nothing touched
  SUCCEED();
}

}  // namespace
}  // namespace gamecore

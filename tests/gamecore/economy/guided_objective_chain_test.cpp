// The guided chain: each step's completion, markers, placement rule, deck hold and pointer, the
// marker refresh nested in its own fit query, and the chain's end after an undo.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/economy/objective_marker_prefabs.h"
#include "content/interaction/placement_prefabs.h"
#include "engine/render/material.h"
#include "engine/jobs/job_system.h"
#include "engine/render/renderer.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/objective17.h"
#include "gamecore/economy/objective18.h"
#include "gamecore/economy/objective19.h"
#include "gamecore/economy/objective20.h"
#include "gamecore/economy/objective21.h"
#include "gamecore/economy/objective22.h"
#include "gamecore/economy/objective23.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore {
namespace {

using testing::EdgeKinds;
using testing::LinkSameKinds;
using testing::MakeEdgedTile;

// Drives a chain of seven one-time objectives, 19, 17, 18, 21, 22, 20 and 23, in which completing
// one pays 100 points and registers the next, until the last leaves the registry empty. SetUp
// makes the map, placement controller, deck and marker prefabs the steps work on. A test puts
// tiles down with MakeBuilding or PlaceTile, raises the event through Placed and asks Only which
// step is waiting. A step can also be added alone to start inside the chain; it makes its markers
// when added, so the board has to be ready by then.
class GuidedObjectiveChainTest : public testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // Jobs run on the calling thread, so fit results are there without waiting for a worker.
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
    MakeHud();
    MakeSounds();
    ScoreLedger::Reset();
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    map->minX = -20;
    map->maxX = 20;
    map->minY = -20;
    map->maxY = 20;
    controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
    auto* assets = engine::GameObject::Create("Assets")->AddComponent<AssetRegistry>();
    content::RegisterObjectiveMarkerPrefabs();
    content::AssignObjectiveMarkerPrefabs(*assets);
    content::RegisterPlacementPrefabs();
    content::AssignPlacementPrefabs(*assets);
    deck = engine::GameObject::Create("Deck")->AddComponent<TileDeck>();
    // One frame lets the new components start before a test uses them.
    StepFrames(1);
  }

  // The building: a kind-0 tile with six kind-6 sides at (0, 0), its host with a swapper over
  // the host's own renderer, and the tile's rewards.
  HexTile* MakeBuilding() {
    // Raises no placement event itself; a test that wants the objectives to hear of the building
    // wraps the call in Placed. The building, host, swapper and rewards fields are null until this
    // has run.
    building = MakeEdgedTile({0, 0}, {6, 6, 6, 6, 6, 6}, true, 0.0f, "Building");
    building->kind = 0;
    LinkSameKinds(building);
    engine::GameObject* hostObject = engine::GameObject::Create("Host", &building->GetGameObject());
    // The host stays inactive while it is put together, so its parts come alive only once the
    // renderer has its material and the other components are there.
    hostObject->SetActive(false);
    hostRenderer = hostObject->AddComponent<engine::Renderer>();
    hostRenderer->SetSharedMaterials({engine::Ref<engine::Material>(engine::Material::Create("host", "Lit"))});
    swapper = hostObject->AddComponent<RendererMaterialSwapper>();
    host = hostObject->AddComponent<UpgradeHost>();
    rewards = building->GetGameObject().AddComponent<TileRewards>();
    hostObject->SetActive(true);
    swapper->SetSources({}, {}, {engine::Ref<engine::Renderer>(hostRenderer)});
    return building;
  }

  // A placed tile with the given sides, joined to its neighbours' networks.
  static HexTile* PlaceTile(HexCell cell, const EdgeKinds& kinds, int kind = 2) {
    HexTile* tile = MakeEdgedTile(cell, kinds, true, 0.0f, "Placed");
    tile->kind = kind;
    LinkSameKinds(tile);
    // Linking joins the sides; the networks are refreshed before any event is raised, because step
    // 3 looks for one that reaches a kind-6 side.
    for (const auto& edge : tile->edges) edge->RefreshNetworks(false);
    return tile;
  }
  // A tile in hand, previewed at cell.
  HexTile* Hold(HexCell cell, const EdgeKinds& kinds) {
    HexTile* tile = MakeEdgedTile(cell, kinds, false, 0.0f, "Held");
    tile->kind = 2;
    controller->HeldTile = tile;
    return tile;
  }
  static void Placed(HexTile* tile) { GameplayEventHub::TilePlaced().Raise(tile); }

  // Turns the shown markers back into cells in list order, so comparisons check the order too.
  // Destroyed and inactive markers are left out, and the null test has to come first.
  static std::vector<HexCell> MarkerCells(const OneTimeObjectiveBase::MarkerList& markers) {
    std::vector<HexCell> cells;
    for (const auto& marker : markers) {
      if (marker.Get() == nullptr || !marker->ActiveSelf()) continue;
      cells.push_back(HexGridRegistry::WorldToCellPacked(marker->GetTransform().Position()));
    }
    return cells;
  }
  // Gives the step only when it is the sole T and also the sole registered objective. A result
  // that is not null therefore shows that the previous step has left as well.
  template <class T>
  T* Only() {
    auto found = RegisteredOf<T>();
    return found.size() == 1 && ObjectiveRegistry::Registered().size() == 1 ? found[0] : nullptr;
  }
  // Needs MakeBuilding first, as swapper is null before it. A swapper without entries counts as
  // not emphasised.
  bool Emphasised() const { return !swapper->Entries().empty() && swapper->Entries()[0].Emphasised; }
  static std::int32_t Points() { return ScoreLedger::Instance().ObjectivePoints; }

  MapManager* map = nullptr;
  PlacementController* controller = nullptr;
  TileDeck* deck = nullptr;
  HexTile* building = nullptr;
  engine::Renderer* hostRenderer = nullptr;
  RendererMaterialSwapper* swapper = nullptr;
  UpgradeHost* host = nullptr;
  TileRewards* rewards = nullptr;
};

TEST_F(GuidedObjectiveChainTest, TheWholeChainPaysSevenHundredAndEndsWithTheHoldClear) {
  ObjectiveRegistry::Add(std::make_shared<Objective19>());
  Placed(PlaceTile({5, 5}, {2, 2, 2, 2, 2, 2}));  // not a building
  ASSERT_NE(Only<Objective19>(), nullptr);

  // Step 1: the building. The same raise does not complete step 2.
  Placed(MakeBuilding());
  auto* step2 = Only<Objective17>();
  ASSERT_NE(step2, nullptr);
  EXPECT_EQ(Points(), 100);
  EXPECT_EQ(step2->Markers.size(), 6u);

  // Step 2: a kind-4 side against the building's kind-6 sides.
  Placed(PlaceTile({1, 0}, {4, 2, 2, 4, 2, 2}));
  auto* step3 = Only<Objective18>();
  ASSERT_NE(step3, nullptr);
  EXPECT_EQ(Points(), 200);
  // Side 0 faces west and side 3 east. The tile at (1, 0) meets the building with its west kind-4
  // side, so the network's open end is its east side, which faces (2, 0).
  EXPECT_EQ(MarkerCells(step3->Markers), (std::vector<HexCell>{{2, 0}}));

  // Step 3: extend the network.
  Placed(PlaceTile({2, 0}, {4, 2, 2, 2, 2, 2}));
  auto* step4 = Only<Objective21>();
  ASSERT_NE(step4, nullptr);
  EXPECT_EQ(Points(), 300);

  // Step 4: event 5 with no free points does nothing; with a point it completes and holds.
  GameplayEventHub::FreeUpgradePoint().Raise();
  EXPECT_NE(Only<Objective21>(), nullptr);
  // The free point is put in through a restored record. The step looks at the host's points when
  // the event arrives, so the event that did nothing at 0 points now completes it.
  UpgradeHostRecord record;
  record.freePoints = 1;
  UpgradeHost::Restore(*host, record);
  GameplayEventHub::FreeUpgradePoint().Raise();
  auto* step5 = Only<Objective22>();
  ASSERT_NE(step5, nullptr);
  EXPECT_TRUE(deck->HoldNextTile());
  EXPECT_TRUE(Emphasised());
  ASSERT_NE(step5->Pointer.Get(), nullptr);
  EXPECT_TRUE(step5->Pointer->ActiveSelf());
  EXPECT_EQ(step5->Pointer->GetTransform().Position(), host->GetTransform().Position());

  // Step 5: a spending without a granted reward leaves it; with one it completes.
  GameplayEventHub::UpgradeApplied().Raise();
  EXPECT_NE(Only<Objective22>(), nullptr);
  rewards->AddGranted(UnlockableFactory::Create(3));
  GameplayEventHub::UpgradeApplied().Raise();
  auto* step6 = Only<Objective20>();
  ASSERT_NE(step6, nullptr);
  // Leaving step 5 has to release the deck, since step 6 is about placing a tile; step 7 takes the
  // hold again.
  EXPECT_FALSE(deck->HoldNextTile());
  EXPECT_FALSE(Emphasised());

  // Step 6: any level raise; step 7: any applied upgrade.
  GameplayEventHub::GroupLevelRaised().Raise();
  ASSERT_NE(Only<Objective23>(), nullptr);
  EXPECT_TRUE(deck->HoldNextTile());
  EXPECT_TRUE(Emphasised());
  // This is the panel's own event, not the hub event of the same name that ended step 5.
  UpgradeSelectionPanel::UpgradeApplied().Raise();
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());
  EXPECT_EQ(Points(), 700);
  EXPECT_FALSE(deck->HoldNextTile());
  EXPECT_FALSE(Emphasised());
  // The steps put their rules on the shared controller, where one left behind would go on
  // restricting placements after the chain.
  EXPECT_TRUE(controller->Rules.empty());
}

TEST_F(GuidedObjectiveChainTest, StepTwoMarksTheFreeNeighboursInOrderAndAcceptsOnlyKind4SidesOnTheBuilding) {
  MakeBuilding();
  const std::vector<HexCell> around = HexTile::NeighbourCellsOf({0, 0});
  PlaceTile(around[1], {2, 2, 2, 2, 2, 2});  // taken
  // The object made with 2 costs its cell the marker, while the one made with 0 leaves its cell
  // free. With cell 1 taken by a tile, cells 0, 3, 4 and 5 remain.
  HexGridRegistry::SetObjectAt(around[2], testing::MakeBoardObject(2));
  HexGridRegistry::SetObjectAt(around[4], testing::MakeBoardObject(0));
  HexTile* held = Hold(around[5], {2, 2, 2, 2, 2, 2});  // the preview's cell counts as free

  ObjectiveRegistry::Add(std::make_shared<Objective17>());
  auto* step = Only<Objective17>();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(MarkerCells(step->Markers), (std::vector<HexCell>{around[0], around[3], around[4], around[5]}));

  // Held at W of... the east neighbour: side W (0) faces the building.
  struct Case {
    const char* name;
    EdgeKinds kinds;
    bool allowed;
  };
  // In the second case the kind-4 side is at index 3 and points east, away from the building, so
  // merely having such a side is not enough.
  for (const Case& c : {Case{"kind-4 side on the building", {4, 2, 2, 2, 2, 2}, true},
                        Case{"kind-4 side elsewhere, plain on the building", {2, 2, 2, 4, 2, 2}, false},
                        Case{"kind-5 side on the building", {5, 2, 2, 2, 2, 2}, false}}) {
    SCOPED_TRACE(c.name);
    HexTile* candidate = MakeEdgedTile(around[3], c.kinds, false, 0.0f, "Candidate");
    controller->HeldTile = candidate;
    EXPECT_EQ(step->AllowsPlacement(candidate), c.allowed);
    // The candidate has to be gone before the next case puts another tile in the same cell; the
    // frame lets the destruction finish.
    runtime().Destroy(&candidate->GetGameObject());
    StepFrames(1);
  }
  (void)held;
  ASSERT_EQ(controller->Rules.size(), 1u);
  ObjectiveRegistry::Clear();
  EXPECT_TRUE(controller->Rules.empty());
  EXPECT_TRUE(step->Markers.empty());
}

TEST_F(GuidedObjectiveChainTest, StepThreeWithoutMarkersRefusesAndNeedsANetworkThatReachesKind6) {
  // No kind-4 network at all: no markers, every placement refused.
  ObjectiveRegistry::Add(std::make_shared<Objective18>());
  auto* empty = Only<Objective18>();
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->Markers.empty());
  HexTile* candidate = MakeEdgedTile({3, 3}, {4, 4, 4, 4, 4, 4}, false, 0.0f, "Candidate");
  // Having no marker means refusal here, the opposite of step 6, which accepts any placement when
  // it has none.
  EXPECT_FALSE(empty->AllowsPlacement(candidate));
  ObjectiveRegistry::Clear();

  // A network reaching the building's kind-6 sides, and one that reaches none.
  MakeBuilding();
  PlaceTile({1, 0}, {4, 2, 2, 4, 2, 2});
  // Its open kind-4 side faces (-4, 0), but the network touches no kind-6 side, so that cell gets
  // no marker.
  PlaceTile({-5, 0}, {2, 2, 2, 4, 2, 2});
  ObjectiveRegistry::Add(std::make_shared<Objective18>());
  auto* step = Only<Objective18>();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(MarkerCells(step->Markers), (std::vector<HexCell>{{2, 0}}));

  HexTile* onMarker = MakeEdgedTile({2, 0}, {4, 2, 2, 2, 2, 2}, false, 0.0f, "OnMarker");
  EXPECT_TRUE(step->AllowsPlacement(onMarker));
  // The west side would extend the network at (-5, 0), yet the tile is refused because its cell is
  // unmarked.
  HexTile* unmarked = MakeEdgedTile({-4, 0}, {4, 2, 2, 2, 2, 2}, false, 0.0f, "Unmarked");
  EXPECT_FALSE(step->AllowsPlacement(unmarked));

  // A placement against the network without kind 6 does not complete it.
  Placed(PlaceTile({-4, 0}, {4, 2, 2, 2, 2, 2}));
  EXPECT_NE(Only<Objective18>(), nullptr);
}

TEST_F(GuidedObjectiveChainTest, StepSixAcceptsEverythingWithoutMarkersAndOtherwiseNeedsAKind5SideAimedAtTheCell) {
  ObjectiveRegistry::Add(std::make_shared<Objective20>());
  auto* bare = Only<Objective20>();
  ASSERT_NE(bare, nullptr);
  HexTile* anywhere = MakeEdgedTile({8, 8}, {2, 2, 2, 2, 2, 2}, false, 0.0f, "Anywhere");
  EXPECT_TRUE(bare->AllowsPlacement(anywhere));
  ObjectiveRegistry::Clear();

  // A tile whose first side (W) is kind 5: markers around it where the plain pattern fits.
  PlaceTile({0, 0}, {5, 2, 2, 2, 2, 2});
  // The markers come from the fit index, which must be rebuilt after the tile is down and before
  // the step is added.
  PlacementFitIndex::Rebuild();
  ObjectiveRegistry::Add(std::make_shared<Objective20>());
  auto* step = Only<Objective20>();
  ASSERT_NE(step, nullptr);
  const std::vector<HexCell> around = HexTile::NeighbourCellsOf({0, 0});
  EXPECT_EQ(MarkerCells(step->Markers), around);
  // West of the tile its kind-5 side aims at the cell; east it aims nothing.
  HexTile* west = MakeEdgedTile(around[0], {2, 2, 2, 2, 2, 2}, false, 0.0f, "West");
  EXPECT_TRUE(step->AllowsPlacement(west));
  HexTile* east = MakeEdgedTile(around[3], {2, 2, 2, 2, 2, 2}, false, 0.0f, "East");
  // The east cell has a marker too, so a marker alone does not permit the placement: the side
  // facing it, side 3, is kind 2.
  EXPECT_FALSE(step->AllowsPlacement(east));
}

TEST_F(GuidedObjectiveChainTest, AFitRefreshRunsNestedInItsOwnQueryAndReusesPooledMarkers) {
  MakeBuilding();
  PlacementFitIndex::Rebuild();
  ObjectiveRegistry::Add(std::make_shared<Objective21>());
  auto* step = Only<Objective21>();
  ASSERT_NE(step, nullptr);
  const std::vector<HexCell> around = HexTile::NeighbourCellsOf({0, 0});
  EXPECT_EQ(MarkerCells(step->Markers), around);
  // A copy, because the refresh below replaces the contents of the step's own list.
  const std::vector<engine::Ref<engine::GameObject>> first = step->Markers;

  // Results pending: the refresh's own query raises the results, so a nested refresh runs
  // first; one set of markers stays, made of the pooled copies.
  PlacementFitIndex::Schedule({{0, 0}});
  step->RefreshMarkers();
  EXPECT_EQ(MarkerCells(step->Markers), around);
  int reused = 0;
  for (const auto& marker : step->Markers) {
    // Compares object identity. The six old markers are distinct objects, so a new one can match
    // only one of them, and a sum of 6 means that none was freshly made.
    for (const auto& old : first) reused += marker == old ? 1 : 0;
  }
  EXPECT_EQ(reused, 6);

  // The rule: some side must face the building.
  HexTile* next = MakeEdgedTile(around[3], {2, 2, 2, 2, 2, 2}, false, 0.0f, "Next");
  EXPECT_TRUE(step->AllowsPlacement(next));
  HexTile* far = MakeEdgedTile({6, 6}, {2, 2, 2, 2, 2, 2}, false, 0.0f, "Far");
  EXPECT_FALSE(step->AllowsPlacement(far));
}

TEST_F(GuidedObjectiveChainTest, TheGuidedPatternFoldsToAStandardPatternWithoutAKind3Side) {
  PlacementFitIndex::Kinds pattern{};
  std::copy(economy_names::GuidedFitPattern.begin(), economy_names::GuidedFitPattern.end(), pattern.begin());
  for (const std::int32_t kind : pattern) EXPECT_NE(kind, 3);
  PlacementFitIndex::Kinds folded = pattern;
  // Folding changes its argument in place, so a copy is folded and the raw pattern is kept for the
  // query below.
  PlacementFitIndex::FoldKinds(folded);
  bool standard = false;
  for (const SidePattern& p : PlacementFitIndex::Patterns()) standard = standard || p.Equals(SidePattern(folded));
  EXPECT_TRUE(standard);
  // A lone plain tile has six free neighbours, and the pattern has to fit all of them.
  PlaceTile({0, 0}, {2, 2, 2, 2, 2, 2});
  PlacementFitIndex::Rebuild();
  EXPECT_EQ(PlacementFitIndex::CellsForPattern(pattern).size(), 6u);  // and no warning
}

TEST_F(GuidedObjectiveChainTest, StepSixTrimsTheDeckToAKind5FirstSide) {
  // Only the third tile may stay. The second has a kind-5 side as well, but at index 1, and the
  // trim goes by side 0.
  for (const EdgeKinds kinds : {EdgeKinds{2, 2, 2, 2, 2, 2}, EdgeKinds{4, 5, 2, 2, 2, 2}, EdgeKinds{5, 2, 2, 2, 2, 2}}) {
    HexTile* queued = MakeEdgedTile({30, 30}, kinds, false, 0.0f, "Queued");
    // A queued tile is not on the board, so it is taken off the grid and switched off; the next
    // one can then use the same cell.
    HexGridRegistry::UnregisterTile(queued);
    queued->GetGameObject().SetActive(false);
    deck->queuedTiles.emplace_back(&queued->GetGameObject());
  }
  ObjectiveRegistry::Add(std::make_shared<Objective20>());
  ASSERT_EQ(deck->queuedTiles.size(), 1u);
  // The argument true includes inactive objects, which the queued tile is.
  EXPECT_EQ(deck->queuedTiles[0]->GetComponentInChildren<HexTile>(true)->edges[0]->kind, 5);
}

TEST_F(GuidedObjectiveChainTest, ClearingTheRegistryInStepFiveEndsTheChain) {
  MakeBuilding();
  // In the full chain step 4 leaves the hold set. Step 5 is added alone here, so the test sets the
  // hold itself.
  deck->SetHold(true);
  ObjectiveRegistry::Add(std::make_shared<Objective22>());
  auto* step = Only<Objective22>();
  ASSERT_NE(step, nullptr);
  const engine::Ref<engine::GameObject> pointer = step->Pointer;
  ASSERT_TRUE(Emphasised());

  // An undo clears the registry and restores the deck (which clears the hold).
  ObjectiveRegistry::Clear();
  deck->Restore(SessionSnapshot{});
  EXPECT_FALSE(Emphasised());
  EXPECT_FALSE(pointer->ActiveSelf());
  EXPECT_FALSE(deck->HoldNextTile());
  // With a reward granted, the event would complete step 5 if it were still listening. No points
  // and an empty registry show that clearing cut it off.
  rewards->AddGranted(UnlockableFactory::Create(3));
  GameplayEventHub::UpgradeApplied().Raise();
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());
  EXPECT_EQ(Points(), 0);
}

TEST_F(GuidedObjectiveChainTest, WithoutAnUpgradeHostTheStepsSkipTheirMarkersAndPointer) {
  PlaceTile({0, 0}, {6, 6, 6, 6, 6, 6}, 0);
  // The tile has the building's kind and sides but no UpgradeHost. Rebuilding the index makes sure
  // that step 4's markers are missing for want of the host and not because the index is empty.
  PlacementFitIndex::Rebuild();
  ObjectiveRegistry::Add(std::make_shared<Objective17>());
  auto* step2 = Only<Objective17>();
  ASSERT_NE(step2, nullptr);
  EXPECT_TRUE(step2->Markers.empty());
  ObjectiveRegistry::Clear();
  ObjectiveRegistry::Add(std::make_shared<Objective21>());
  auto* step4 = Only<Objective21>();
  ASSERT_NE(step4, nullptr);
  EXPECT_TRUE(step4->Markers.empty());
  ObjectiveRegistry::Clear();
  ObjectiveRegistry::Add(std::make_shared<Objective22>());
  auto* step5 = Only<Objective22>();
  ASSERT_NE(step5, nullptr);
  EXPECT_EQ(step5->Pointer.Get(), nullptr);
  GameplayEventHub::UpgradeApplied().Raise();  // no host, no reward: still waiting
  EXPECT_NE(Only<Objective22>(), nullptr);
}

TEST_F(GuidedObjectiveChainTest, TextsShowTheHighlightedRewardAgainAfterALanguageChange) {
  ObjectiveRegistry::Add(std::make_shared<Objective19>());
  auto* step = Only<Objective19>();
  ASSERT_NE(step, nullptr);
  const std::string highlighted = ObjectiveBase::Highlight(100);
  EXPECT_NE(LabelOf(*step).find(highlighted), std::string::npos);
  EXPECT_NE(step->GetText().find(highlighted), std::string::npos);
  // Emptying the row first lets the last check prove that the language event wrote the text again,
  // not that the old text was still there.
  RowOf(*step)->DescriptionText->SetText("");
  GlobalEvents::LanguageChanged().Raise();
  EXPECT_NE(LabelOf(*step).find(highlighted), std::string::npos);
}

}  // namespace
}  // namespace gamecore

// The event objectives of the tutorial levels: each completes on its event once and pays its
// reward, others leave it; the fit markers of Objective16, the quiet-board routines of
// Objective24, the early removal of Objective28 and the markers above kind-8 tiles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/economy/objective_marker_prefabs.h"
#include "content/interaction/placement_prefabs.h"
#include "engine/jobs/job_system.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/objective16.h"
#include "gamecore/economy/objective24.h"
#include "gamecore/economy/objective25.h"
#include "gamecore/economy/objective26.h"
#include "gamecore/economy/objective27.h"
#include "gamecore/economy/objective28.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/interaction/placement_controller.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore {
namespace {

using testing::MakeEdgedTile;

// Drives one-time objectives through their whole life: added to the registry, left alone by
// unrelated events, completed by their own event, paid and removed. Placements and round starts
// are raised directly on the static events, while the held tile and the tracked creatures are set
// as plain state that waiting objectives notice as frames pass. Frame steps therefore matter only
// where an objective waits; elsewhere the result is checked right after the raise. Registry,
// ledger and power list are shared state, so the table test empties them between its cases.
class EventObjectivesTest : public testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
    MakeHud();
    MakeSounds();
    MakeSession();
    ScoreLedger::Reset();
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    auto* map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    // The limits leave room around every cell used here, the farthest being (6, 6).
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
    StepFrames(1);
  }

  // All six sides are kind 2 whatever the tile's own kind, so a case varies the tile kind alone.
  // An inactive tile serves as one that is held and not yet placed.
  static HexTile* Tile(HexCell cell, int kind, bool active = true) {
    HexTile* tile = MakeEdgedTile(cell, {2, 2, 2, 2, 2, 2}, active, 0.0f, "Tile");
    tile->kind = kind;
    return tile;
  }
  // Raises only the event: the tile already stands at its cell from its creation.
  static void Placed(HexTile* tile) { GameplayEventHub::TilePlaced().Raise(tile); }
  static std::int32_t Points() { return ScoreLedger::Instance().ObjectivePoints; }
  static TilePowerBase* Power(bool fired) {
    auto* power = engine::GameObject::Create("Power")->AddComponent<TilePowerBase>();
    power->used = fired;
    return power;
  }
  static int LiveMarkers(const OneTimeObjectiveBase::MarkerList& markers) {
    int n = 0;
    // A destroyed marker reads as null and is skipped before its active flag is asked for.
    for (const auto& m : markers) n += m.Get() != nullptr && m->ActiveSelf() ? 1 : 0;
    return n;
  }

  PlacementController* controller = nullptr;
};

// Each objective: what leaves it, what completes it, the reward.
TEST_F(EventObjectivesTest, TheCompletingEventPaysOnceAndOthersLeaveIt) {
  // The objective comes from a function so that it is created inside the loop, after the ledger
  // reset. The completing step runs twice per case, the second time to show that nothing more is
  // paid.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<ObjectiveBase>()> make;
    std::function<void()> other;
    std::function<void()> completing;
    std::int32_t reward;
  };
  const std::vector<Case> cases{
      {"Objective16: a kind-2 tile", [] { return std::make_shared<Objective16>(); },
       [] { Placed(Tile({1, 1}, 1)); }, [] { Placed(Tile({2, 1}, 2)); }, 100},
      {"Objective25: a kind-0 tile, nothing after it", [] { return std::make_shared<Objective25>(); },
       [] { Placed(Tile({1, 2}, 2)); }, [] { Placed(Tile({2, 2}, 0)); }, 100},
      {"Objective26: a tile on a kind-2 object", [] { return std::make_shared<Objective26>(); },
       [] {
         // An object of another kind under the tile must not count, nor must a cell with no object
         // at all.
         HexGridRegistry::SetObjectAt({1, 3}, testing::MakeBoardObject(0));
         Placed(Tile({1, 3}, 2));
         Placed(Tile({3, 3}, 2));  // no object
       },
       [] {
         // The object has to be in the grid before the event, because the objective looks up the
         // tile's cell while handling it.
         HexGridRegistry::SetObjectAt({2, 3}, testing::MakeBoardObject(2));
         Placed(Tile({2, 3}, 2));
       },
       100},
      {"Objective27: a feature switched off", [] { return std::make_shared<Objective27>(); },
       [] { Placed(Tile({1, 4}, 1)); }, [] { GameplayEventHub::FeatureSwitchedOff().Raise(); }, 200},
      {"Objective28: a fired power", [] { return std::make_shared<Objective28>(); },
       [] { Placed(Tile({1, 5}, 2)); },
       [] {
         // Firing alone raises nothing here; the placement that follows is what makes the
         // objective look at the powers.
         Power(true);
         Placed(Tile({2, 5}, 2));
       },
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScoreLedger::Reset();
    ObjectiveRegistry::Add(c.make());
    ASSERT_EQ(ObjectiveRegistry::Registered().size(), 1u);
    // This shared pointer keeps the objective alive after completion takes it out of the registry.
    const auto objective = ObjectiveRegistry::Registered()[0];
    EXPECT_NE(LabelOf(*objective).find(ObjectiveBase::Highlight(c.reward)), std::string::npos);
    c.other();
    EXPECT_EQ(ObjectiveRegistry::Registered().size(), 1u);
    EXPECT_EQ(Points(), 0);
    c.completing();
    EXPECT_TRUE(ObjectiveRegistry::Registered().empty());
    EXPECT_EQ(Points(), c.reward);
    c.completing();
    EXPECT_EQ(Points(), c.reward);
    // Loops over a copy because destroying powers may change the list. A fired power left behind
    // would make a later Objective28 leave during its setup.
    for (const auto& power : std::vector<engine::Ref<TilePowerBase>>(TilePowerBase::AllPowers())) {
      runtime().Destroy(&power->GetGameObject());
    }
    ObjectiveRegistry::Clear();
    StepFrames(1);
  }
}

TEST_F(EventObjectivesTest, Objective16MarksTheFitCellsOfTheFirstHeldTileOnceAndReleasesThemOnCompletion) {
  Tile({0, 0}, 2);
  // Rebuilt after the origin tile is placed, so that the index knows the cells beside it.
  PlacementFitIndex::Rebuild();
  ObjectiveRegistry::Add(std::make_shared<Objective16>());
  auto objective = RegisteredOf<Objective16>();
  ASSERT_EQ(objective.size(), 1u);
  // With no tile held, waiting frames must not place markers.
  StepFrames(3);
  EXPECT_TRUE(objective[0]->Markers.empty());

  HexTile* held = Tile({5, 5}, 2, false);
  controller->HeldTile = held;
  StepFrames(1);
  const std::vector<HexCell> fit = held->GetFitCells();
  // Without this check, an empty fit list would let the marker count pass as 0 = 0.
  ASSERT_FALSE(fit.empty());
  EXPECT_EQ(LiveMarkers(objective[0]->Markers), static_cast<int>(fit.size()));
  // A second held tile must neither add markers nor replace the first set.
  controller->HeldTile = Tile({6, 6}, 2, false);
  StepFrames(2);
  EXPECT_EQ(LiveMarkers(objective[0]->Markers), static_cast<int>(fit.size()));

  // Copied before the completing placement, since the objective leaves the registry there and the
  // raw pointer may no longer be valid. The markers themselves still exist afterwards, only
  // switched off.
  const auto markers = objective[0]->Markers;
  Placed(Tile({1, 0}, 2));
  EXPECT_EQ(Points(), 100);
  for (const auto& marker : markers) EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(EventObjectivesTest, Objective16CleanedUpBeforeAnyTileIsHeldPlacesNoMarkers) {
  Tile({0, 0}, 2);
  PlacementFitIndex::Rebuild();
  ObjectiveRegistry::Add(std::make_shared<Objective16>());
  // Holding a shared pointer lets the marker list be read after Clear has dropped the registry's
  // own.
  const auto objective = ObjectiveRegistry::Registered()[0];
  auto* typed = static_cast<Objective16*>(objective.get());
  StepFrames(1);
  ObjectiveRegistry::Clear();
  // This tile would bring up markers if the objective were still waiting, so an empty list shows
  // that clearing ended the wait.
  controller->HeldTile = Tile({5, 5}, 2, false);
  StepFrames(3);
  EXPECT_TRUE(typed->Markers.empty());
}

TEST_F(EventObjectivesTest, Objective24PaysOnceWhenTheBoardIsQuietAfterARound) {
  ObjectiveRegistry::Add(std::make_shared<Objective24>());
  // Before any round the board's calm completes nothing.
  StepFrames(2);
  EXPECT_EQ(ObjectiveRegistry::Registered().size(), 1u);

  // Two rounds start while a creature is still tracked: two routines wait; one payout.
  auto* creature = engine::GameObject::Create("Creature")->AddComponent<Creature>();
  creature->hitPoints = 10.0;
  // One tracked creature is enough to keep the board from being quiet.
  session->trackedCreatures.emplace_back(creature);
  SessionController::RoundAdvanced().Raise();
  SessionController::RoundAdvanced().Raise();
  EXPECT_FALSE(session->IsBoardQuiet());
  // Checked straight after the raises, then again after two frames, so neither the event nor the
  // waiting pays early.
  EXPECT_EQ(Points(), 0);
  StepFrames(2);
  EXPECT_EQ(Points(), 0);
  // Emptying the list makes the board quiet, which frees both waiting routines. The first to
  // finish pays 100 and the other must find the objective done, or the total would be 200.
  session->trackedCreatures.clear();
  StepFrames(2);
  EXPECT_EQ(Points(), 100);
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());
  // More frames give a leftover routine the chance to pay a second time.
  StepFrames(2);
  EXPECT_EQ(Points(), 100);
}

TEST_F(EventObjectivesTest, Objective24OnAQuietBoardCompletesInsideTheRaise) {
  ObjectiveRegistry::Add(std::make_shared<Objective24>());
  // No frame is stepped before the checks: on a quiet board the routine runs through to the payout
  // on its first, immediate step.
  SessionController::RoundAdvanced().Raise();
  EXPECT_EQ(Points(), 100);
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());
}

TEST_F(EventObjectivesTest, Objective28AfterAFiredPowerLeavesInItsSetupAndNeverPays) {
  Tile({0, 0}, 8);
  // The power must be fired before the objective is added, since setup is where it is noticed.
  Power(true);
  ObjectiveRegistry::Add(std::make_shared<Objective28>());
  EXPECT_TRUE(ObjectiveRegistry::Registered().empty());
  // The announcement stays queued even though the objective has already left the registry.
  EXPECT_EQ(ObjectiveRegistry::AnnouncementCount(), 1u);
  // In the table test, a placement with a fired power pays 100; here nothing is listening any
  // more.
  Placed(Tile({1, 0}, 2));
  EXPECT_EQ(Points(), 0);
}

TEST_F(EventObjectivesTest, Objective28IsAnnouncedBeforeObjective26AndFloatsMarkersAboveKind8Tiles) {
  HexTile* a = Tile({0, 0}, 8);
  Tile({1, 0}, 2);
  HexTile* b = Tile({3, 0}, 8);
  SessionController::AddObjectives28And26();
  ASSERT_EQ(ObjectiveRegistry::AnnouncementCount(), 2u);
  // Both announcements are queued, and the hint shows the first one, so its title tells which
  // objective was added first.
  EXPECT_NE(hint->TitleText->GetText().find(std::make_shared<Objective28>()->GetTitle()), std::string::npos);
  const auto objective = RegisteredOf<Objective28>();
  ASSERT_EQ(objective.size(), 1u);
  // Three tiles stand on the board, but the kind-2 one gets no marker.
  ASSERT_EQ(objective[0]->Markers.size(), 2u);
  const engine::Vector3 up{0.0f, 2.0f, 0.0f};
  // The markers follow the order in which the tiles were made, each 2 units above its tile.
  EXPECT_EQ(objective[0]->Markers[0]->GetTransform().Position(), a->GetTransform().Position() + up);
  EXPECT_EQ(objective[0]->Markers[1]->GetTransform().Position(), b->GetTransform().Position() + up);
}

}  // namespace
}  // namespace gamecore

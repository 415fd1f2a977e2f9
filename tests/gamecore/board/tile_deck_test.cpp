// TileDeck: bundles and their shuffled runs, refills, play mode 1, inserting, the rescue and
// the bounded redraw, discarding, capture and restore, the advance routine's waits, and the
// patterns the deck's content asks the fit index about.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "content/board/tile_deck_bundles.h"
#include "content/board/tile_factory_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/jobs/job_system.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/objective24.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/interaction/placement_controller.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using Bundle = TileDeck::Bundle;

// The deck with the parts it works with: session, factory, one level record, map, hand and a strip
// of three slots. pending and queuedTiles are parallel lists, entry and tile at the same index, so
// a test that clears one has to clear the other.
class TileDeckTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
    session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
    factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
    content::ConfigureTileFactory(*factory);
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    levels->records.assign(1, LevelRecord{});
    levels->currentIndex = 0;
    map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    map->minX = -20;
    map->maxX = 20;
    map->minY = -20;
    map->maxY = 20;
    hand = engine::GameObject::Create("Hand")->AddComponent<PlacementController>();
    strip = engine::GameObject::Create("Strip")->AddComponent<UpcomingTileStrip>();
    for (int i = 0; i < 3; ++i) strip->Slots.emplace_back(engine::GameObject::Create("Slot", &strip->GetGameObject()));
    deck = engine::GameObject::Create("Deck")->AddComponent<TileDeck>();
    StepFrames(1);  // Start: the deck joins the session's turn end
  }
  LevelRecord& Record() { return *levels->GetCurrent(); }
  std::vector<int> PendingKinds() const {
    std::vector<int> kinds;
    for (const DeckEntry& e : deck->pending) kinds.push_back(e.tileKind);
    return kinds;
  }
  static std::vector<int> Sides(const engine::Ref<engine::GameObject>& object) {
    std::vector<int> kinds;
    for (const auto& edge : object.Get()->GetComponent<HexTile>()->edges) kinds.push_back(edge.Get()->kind);
    return kinds;
  }
  // Steps frames until the deck has handed its front tile out (at most 20).
  void StepUntilHandedOut() { TW_STEP_UNTIL(deck->handedOut, 20); }

  SessionController* session = nullptr;
  TileFactory* factory = nullptr;
  LevelStore* levels = nullptr;
  MapManager* map = nullptr;
  PlacementController* hand = nullptr;
  UpcomingTileStrip* strip = nullptr;
  TileDeck* deck = nullptr;
};

TEST_F(TileDeckTest, FixedEntriesKeepTheirPlacesAndOnlyLongerRunsDrawAShuffle) {
  // [A, B*, C, D, E*, F] with kinds 1, 2*, 3, 7, 0*, 4.
  const Bundle bundle{{1, 0, {}}, {2, 1, {}}, {3, 0, {}}, {7, 0, {}}, {0, 1, {}}, {4, 0, {}}};
  int changes = 0;
  auto count = [&changes] { ++changes; };
  engine::Subscription subscription = TileDeck::Changed().Subscribe(engine::Event<>::Listener::Lambda(count));
  for (const std::int32_t seed : {3, 17, 123456789, 987654321}) {
    deck->pending.clear();
    deck->queuedTiles.clear();
    XorShiftRandom::Seed(seed);
    // The run [A] draws nothing, so [C, D] is shuffled with the seed's first draw.
    const bool swapped = XorShiftRandom::Range(2) == 0;
    // Seeding again gives AppendBundle the draw that was just read. The fixed kinds 2 and 0 stay
    // at indexes 1 and 4; the runs between are [1], [3, 7] and [4], and a first draw of 0 turns 3,
    // 7 into 7, 3.
    XorShiftRandom::Seed(seed);
    deck->AppendBundle(bundle);
    const std::vector<int> expected = swapped ? std::vector<int>{1, 2, 7, 3, 0, 4} : std::vector<int>{1, 2, 3, 7, 0, 4};
    EXPECT_EQ(PendingKinds(), expected) << seed;
    ASSERT_EQ(deck->queuedTiles.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      const engine::GameObject* tile = deck->queuedTiles[i].Get();
      ASSERT_NE(tile, nullptr);
      EXPECT_FALSE(tile->ActiveSelf());
      EXPECT_EQ(tile->GetComponent<HexTile>()->kind, expected[i]);
    }
  }
  // One event for each of the four bundles; clearing the lists by hand raises none.
  EXPECT_EQ(changes, 4);
}

TEST_F(TileDeckTest, AHandOutBelowTheRefillTotalAppendsEveryRefillBundle) {
  deck->refillBundles = {Bundle(6, DeckEntry{2, 0, {}}), Bundle(6, DeckEntry{3, 0, {}})};
  deck->AppendBundle(Bundle(10, DeckEntry{1, 0, {}}));
  // 10 queued tiles are fewer than the refill total of 6 + 6 = 12, so both bundles are appended,
  // which makes 22. The tile handed out stays at the front of the queue.
  deck->NextTile();
  EXPECT_TRUE(deck->handedOut);
  EXPECT_EQ(deck->queuedTiles.size(), 22u);
  EXPECT_EQ(deck->pending.size(), 22u);
  EXPECT_EQ(hand->HeldTile.Get(), deck->queuedTiles[0].Get()->GetComponent<HexTile>());
  EXPECT_TRUE(deck->queuedTiles[0].Get()->ActiveSelf());
  deck->NextTile();  // 22 >= 12: no refill
  EXPECT_EQ(deck->queuedTiles.size(), 22u);
}

TEST_F(TileDeckTest, PlayMode1QueuesFiftyAndNeverRefills) {
  Record().layout.playMode = 1;
  content::ConfigureTileDeck(*deck);
  // The advance routine waits for a ready index, so without a rebuild the deck would not hand out
  // a tile.
  PlacementFitIndex::Rebuild();
  deck->Reset();
  StepUntilHandedOut();
  EXPECT_EQ(deck->queuedTiles.size(), 50u);
  const std::vector<int> kinds = PendingKinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 3), 35);
  EXPECT_EQ(hand->HeldTile.Get(), deck->queuedTiles[0].Get()->GetComponent<HexTile>());
  // The placed front tile leaves the deck at the next turn end; the next one comes, no refill.
  session->TurnEnded.Raise();
  StepFrames(1);
  // 50 less the placed tile. Play mode 1 stops refills, yet a tile can still be inserted, which
  // brings the queue back to 50.
  EXPECT_EQ(deck->queuedTiles.size(), 49u);
  deck->InsertKindAt(0, 7);
  EXPECT_EQ(deck->queuedTiles.size(), 50u);
}

TEST_F(TileDeckTest, InsertKindAtGoesBehindThePositionOrAtTheEnd) {
  deck->AppendBundle(Bundle(3, DeckEntry{2, 0, {}}));
  const engine::Ref<engine::GameObject> t1 = deck->queuedTiles[1];
  // Position 0 means behind the front tile, so the new kind 7 lands at index 1 and t1 moves to 2.
  // Position 10, further down, is past the four entries and is taken as the end.
  deck->InsertKindAt(0, 7);
  EXPECT_EQ(PendingKinds(), (std::vector<int>{2, 7, 2, 2}));
  EXPECT_EQ(deck->queuedTiles[1].Get()->GetComponent<HexTile>()->kind, 7);
  EXPECT_EQ(deck->queuedTiles[2], t1);
  deck->InsertKindAt(10, 3);
  EXPECT_EQ(PendingKinds(), (std::vector<int>{2, 7, 2, 2, 3}));
  EXPECT_EQ(deck->queuedTiles.back().Get()->GetComponent<HexTile>()->kind, 3);
  // The strip shows copies of the first three.
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(strip->Slots[i]->ChildCount(), 1u);
    EXPECT_EQ(strip->Slots[i]->Child(0)->Name(), deck->queuedTiles[i]->Name());
  }
}

// A board where only a single connector fits: one placed tile with a connector on a path,
// facing the only other cell of the map.
class TileDeckRescueTest : public TileDeckTest {
 protected:
  // The map is {0, 0} and {1, 0}. A tile on {1, 0} has to meet the placed tile's side 3 with a
  // connector, and its other five sides face out of the map, where a connector may not point; that
  // leaves one connector. The rebuild comes last, once box, tile and group are set.
  void SetUp() override {
    TileDeckTest::SetUp();
    map->minX = 0;
    map->maxX = 1;
    map->minY = 0;
    map->maxY = 0;
    HexTile* placed = gamecore::testing::MakeEdgedTile({0, 0}, {2, 2, 2, 1, 2, 2});
    placed->groups.committedGroup = {placed};
    PlacementFitIndex::Rebuild();
  }
};

TEST_F(TileDeckRescueTest, TriesTheTwelveShuffledPatternsBeforeTheSingleConnector) {
  // Not handed out first: the hand would rescue a tile that fits nowhere itself.
  deck->AppendBundle({DeckEntry{1, 0, {1, 1, 1, 1, 1, 1}}});
  ASSERT_FALSE(deck->queuedTiles[0].Get()->GetComponent<HexTile>()->CanFitAnywhere());
  const int spawnsBefore = factory->runningSpawns;
  EXPECT_TRUE(deck->RescueFirstTile());
  // Twelve patterns that cannot fit this map and then the single connector make 13 spawns.
  // runningSpawns is a running count, so the test takes the difference.
  EXPECT_EQ(factory->runningSpawns - spawnsBefore, 13);
  HexTile* rescued = deck->queuedTiles[0].Get()->GetComponent<HexTile>();
  const std::vector<int> sides = Sides(deck->queuedTiles[0]);
  EXPECT_EQ(std::count(sides.begin(), sides.end(), 1), 1);
  EXPECT_EQ(hand->HeldTile.Get(), rescued);
  // The rescue swaps the queued tile and leaves the entry's own sides as they were.
  EXPECT_EQ(deck->pending[0].sidePattern, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1}));
}

TEST_F(TileDeckRescueTest, AFrontTileWithoutConnectorsIsNotRescued) {
  deck->AppendBundle({DeckEntry{3, 0, {}}});
  deck->NextTile();
  const engine::Ref<engine::GameObject> front = deck->queuedTiles[0];
  EXPECT_FALSE(deck->RescueFirstTile());
  // References are compared, so this shows that the same object stays in front and not just an
  // equal one.
  EXPECT_EQ(deck->queuedTiles[0], front);
}

TEST_F(TileDeckTest, ARedrawIsBoundedAndSaysWhetherAnotherPatternCame) {
  struct Case {
    std::vector<std::int32_t> pattern;
    bool different;
    int spawns;  // candidates made
  };
  const Case cases[] = {
      {{1, 1, 2, 2, 2, 2}, false, TileDeck::kRerollCandidates},  // six fixed sides
      {{1, 2, 2, 2, 2, 0}, false, TileDeck::kRerollCandidates},  // side 5 always ends the connector
  };
  for (const Case& c : cases) {
    // The pattern fits somewhere, so the hand does not rescue the redrawn tile and only the
    // redraw's own candidates are counted.
    PlacementFitIndex::Kinds folded{};
    // The pattern is folded as the index folds it, {1, 2, 2, 2, 2, 0} to {1, 2, 2, 2, 2, 2}, and
    // one cell is written straight into its stored list, which stands in for an evaluated board.
    std::copy(c.pattern.begin(), c.pattern.end(), folded.begin());
    PlacementFitIndex::FoldKinds(folded);
    PlacementFitIndex::StoredCells(SidePattern(folded)) = {HexCell{0, 0}};
    deck->pending.clear();
    deck->queuedTiles.clear();
    deck->AppendBundle({DeckEntry{1, 0, c.pattern}});
    deck->NextTile();
    const int before = factory->runningSpawns;
    // With no other pattern to be had, the redraw gives up after kRerollCandidates tiles and
    // returns false, but the hand still holds the queue's front tile.
    EXPECT_EQ(deck->RerollFirstTile(), c.different);
    EXPECT_EQ(factory->runningSpawns - before, c.spawns);
    EXPECT_EQ(hand->HeldTile.Get(), deck->queuedTiles[0].Get()->GetComponent<HexTile>());
  }
  // Free sides: another pattern comes within the bound.
  deck->pending.clear();
  deck->queuedTiles.clear();
  XorShiftRandom::Seed(99);
  deck->AppendBundle({DeckEntry{1, 0, {}}});
  deck->NextTile();
  EXPECT_TRUE(deck->RerollFirstTile());
}

TEST_F(TileDeckTest, DiscardingWithoutAKind5FirstSideEmptiesTheQueue) {
  deck->AppendBundle(Bundle(3, DeckEntry{2, 0, {2, 2, 2, 2, 2, 2}}));
  deck->NextTile();
  int changes = 0;
  auto count = [&changes] { ++changes; };
  engine::Subscription subscription = TileDeck::Changed().Subscribe(engine::Event<>::Listener::Lambda(count));
  // No queued tile has a kind 5 first side, so the search runs through all three. The event comes
  // once for the whole discard and not for each tile.
  deck->DiscardUntilKind5Side();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(deck->queuedTiles.empty());
  EXPECT_TRUE(deck->pending.empty());
  deck->AppendBundle({DeckEntry{2, 1, {1, 2, 2, 2, 2, 2}}, DeckEntry{3, 1, {5, 2, 2, 2, 2, 2}}, DeckEntry{2, 1, {}}});
  // The first entry goes; the second has kind 5 on side 0 and becomes the front, so kinds 3 and 2
  // remain. The entries are fixed, which keeps a shuffle from changing their order.
  deck->DiscardUntilKind5Side();
  EXPECT_EQ(PendingKinds(), (std::vector<int>{3, 2}));
}

TEST_F(TileDeckTest, CaptureRestoreCaptureGivesTheSameEntriesAndRecords) {
  Record().rounds = 10;
  Record().layout.parameters = {{0, 0}, {2, 0}};
  XorShiftRandom::Seed(2026);
  Bundle bundle;
  // Fixed entries keep their order, so the last tile is the kind 8 one, which carries
  // TilePowerKind14. Marking it used gives the capture some state that the kind alone could not
  // bring back.
  for (const int kind : {0, 1, 2, 3, 4, 6, 7, 8}) bundle.push_back({kind, 1, {}});
  deck->AppendBundle(bundle);
  deck->queuedTiles.back().Get()->GetComponent<TilePowerKind14>()->MarkUsed();
  StepFrames(3);
  SessionSnapshot snapshot;
  snapshot.deck = TileDeck::Capture(deck);
  ASSERT_EQ(snapshot.deck.tileRecords.size(), 8u);
  // Both flags are set so that Restore has something to clear.
  deck->handedOut = true;
  deck->hold = true;
  deck->Restore(snapshot);
  EXPECT_FALSE(deck->handedOut);
  EXPECT_FALSE(deck->hold);
  EXPECT_FALSE(deck->advanceRoutine.IsValid());
  StepFrames(3);
  const DeckSnapshot second = TileDeck::Capture(deck);
  EXPECT_EQ(second.pendingEntries, snapshot.deck.pendingEntries);
  EXPECT_EQ(second.tileRecords, snapshot.deck.tileRecords);
  const engine::GameObject* power = deck->queuedTiles.back().Get();
  ASSERT_NE(power->GetComponent<TilePowerKind14>(), nullptr);
  EXPECT_TRUE(power->GetComponent<TilePowerKind14>()->used);
  for (const auto& tile : deck->queuedTiles) EXPECT_FALSE(tile.Get()->ActiveSelf());
}

TEST_F(TileDeckTest, TheAdvanceRoutineWaitsForEachConditionInTurnAndOnlyUntilItPasses) {
  auto* dialog = engine::GameObject::Create("Dialog")->AddComponent<MessageDialog>();
  auto* creature = engine::GameObject::Create("Creature")->AddComponent<Creature>();
  deck->AppendBundle(Bundle(4, DeckEntry{2, 0, {}}));
  StepFrames(3);  // the new tiles have settled

  struct Condition {
    const char* name;
    std::function<void(bool)> set;
  };
  // The order here is the order in which the routine waits. The loop below leans on it: releasing
  // entry i must leave the deck stuck on entry i + 1.
  const std::vector<Condition> conditions{
      {"map busy", [](bool on) { MapManager::SetBusy(on); }},
      {"message open", [dialog](bool on) { dialog->inputFrameStamp = on ? 1000000 : 0; }},
      {"board not quiet",
       [this, creature](bool on) {
         // Cleared first either way, so switching off leaves no creature and switching on leaves
         // exactly one.
         session->trackedCreatures.clear();
         if (on) session->RegisterCreature(*creature);
       }},
      {"index not ready", [](bool on) { on ? PlacementFitIndex::ClearReady() : PlacementFitIndex::Rebuild(); }},
      {"hold", [this](bool on) { deck->SetHold(on); }},
  };
  for (const Condition& c : conditions) c.set(true);
  deck->OnTurnEvent();
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    // Two frames let the routine pass the condition released in the round before and stop at this
    // one. Round 1 then switches condition 0 on again, round 2 condition 1 and round 3 condition
    // 2, so a routine that went back to them would not hand out in the end.
    StepFrames(2);
    EXPECT_FALSE(deck->handedOut) << "handed out while waiting for: " << conditions[i].name;
    conditions[i].set(false);
    // A condition already passed is not tested again.
    if (i > 0 && i + 1 < conditions.size()) conditions[i - 1].set(true);
  }
  StepFrames(1);
  EXPECT_TRUE(deck->handedOut);
  EXPECT_FALSE(deck->advanceRoutine.IsValid());
  // The first three conditions were switched on again in the loop. The busy state is set through a
  // static call and not on this test's map, so it is cleared here with the others.
  MapManager::SetBusy(false);
  dialog->inputFrameStamp = 0;
  session->trackedCreatures.clear();
}

TEST_F(TileDeckTest, AResetRefillsBeforeItsAdvanceRoutineHandsOut) {
  content::ConfigureTileDeck(*deck);
  PlacementFitIndex::Rebuild();
  deck->AppendBundle(Bundle(2, DeckEntry{2, 0, {}}));
  deck->Reset();
  // Reset empties the queue at once and leaves the filling to the advance routine, which does it
  // before it hands a tile out.
  EXPECT_TRUE(deck->queuedTiles.empty());
  StepUntilHandedOut();
  std::size_t startEntries = 0;
  for (const Bundle& b : deck->startBundles) startEntries += b.size();
  // At least and not exactly, since the hand-out may add refill bundles to the start ones.
  EXPECT_GE(deck->queuedTiles.size(), startEntries);
  EXPECT_EQ(deck->pending[0].tileKind, 0);  // the first start bundle's fixed kind-0 tile
  EXPECT_EQ(hand->HeldTile.Get(), deck->queuedTiles[0].Get()->GetComponent<HexTile>());
}

TEST_F(TileDeckTest, TutorialLevel3HandsItsFirstConnectorTileWithTheGuidedObjective) {
  Record().layout.levelId = TutorialLevelId::Level3;
  deck->AppendBundle({DeckEntry{1, 0, {}}, DeckEntry{1, 0, {}}});
  deck->NextTile();
  // Handing out the first connector tile sets level flag 2 and registers the objective; the second
  // hand-out does neither again, so the counts below stay at one.
  EXPECT_TRUE(SessionController::HasLevelFlag(2));
  EXPECT_EQ(Record().levelFlags, std::vector<std::int32_t>{2});
  ASSERT_EQ(ObjectiveRegistry::Registered().size(), 1u);
  EXPECT_NE(dynamic_cast<Objective24*>(ObjectiveRegistry::Registered()[0].get()), nullptr);
  deck->NextTile();
  EXPECT_EQ(Record().levelFlags, std::vector<std::int32_t>{2});
  EXPECT_EQ(ObjectiveRegistry::Registered().size(), 1u);
  // The registry is reached through static calls and not owned by the fixture, so the test removes
  // its own entry.
  ObjectiveRegistry::Clear();
}

TEST_F(TileDeckTest, EveryPatternTheDecksContentAsksAboutIsAStandardOne) {
  content::ConfigureTileDeck(*deck);
  std::vector<Bundle> bundles = deck->startBundles;
  bundles.insert(bundles.end(), deck->refillBundles.begin(), deck->refillBundles.end());
  for (const Bundle& b : {TileDeck::Tutorial1Bundle(), TileDeck::Tutorial2Bundle(), TileDeck::Tutorial3Bundle(),
                          TileDeck::PlayMode1Bundle()}) {
    bundles.push_back(b);
  }
  for (const Bundle& bundle : bundles) {
    for (const DeckEntry& entry : bundle) {
      EXPECT_NE(entry.tileKind, 5) << "a start tile's universal sides fit no standard pattern";
      EXPECT_TRUE(entry.sidePattern.empty() || entry.sidePattern.size() == 6u);
      // Folding keeps kind 3, so a single universal side would put the entry outside the standard
      // patterns and its lookup would give the empty list.
      EXPECT_EQ(std::count(entry.sidePattern.begin(), entry.sidePattern.end(), 3), 0);
    }
  }
  // Drawn sides are never universal, and the power tile's prefab sides fold to a standard one.
  for (const int kind : {0, 1, 2, 3, 4, 6, 7, 8}) {
    for (const std::int32_t seed : {1, 2, 3, 4, 5}) {
      // Eight kinds with five seeds give 40 tiles; seeding before each makes a failure repeatable.
      XorShiftRandom::Seed(seed * 7919);
      engine::GameObject* tile = factory->SpawnTile(kind);
      PlacementFitIndex::Kinds kinds{};
      const std::vector<int> sides = Sides(tile);
      std::copy(sides.begin(), sides.end(), kinds.begin());
      PlacementFitIndex::FoldKinds(kinds);
      // For a standard pattern the code is its index in the index's list, so 0 or more.
      EXPECT_GE(SidePattern(kinds).GetHashCode(), 0) << "kind " << kind;
    }
  }
  for (const std::vector<std::int32_t>* p : {&TileDeck::PatternP1(), &TileDeck::PatternP2()}) {
    EXPECT_EQ(std::count(p->begin(), p->end(), 3), 0);
  }
}

}  // namespace
}  // namespace gamecore

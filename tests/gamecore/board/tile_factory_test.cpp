// TileFactory: spawning by kind, the side-kind draws and round adjustment, restoring from a
// record, and the visual set-up (main kind, siblings, connector pieces).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "content/board/tile_factory_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "engine/render/visual_effect.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/interaction/hover_target.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Drives a configured TileFactory in a live runtime and judges its tiles by the kinds of their six
// sides, their components and the random generator's state. SetUp builds a session, the factory
// and a level store with one record; a test edits that record through Record(), seeds
// XorShiftRandom, spawns or sets up a tile and reads the sides back with Kinds(). The generator is
// shared static state, so a test that expects exact sides seeds it first.
class TileFactoryTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject::Create("Session")->AddComponent<SessionController>();
    factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
    content::ConfigureTileFactory(*factory);
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    levels->records.assign(1, LevelRecord{});
    levels->currentIndex = 0;
  }
  // Needs the live store and the record that SetUp puts at index 0; it must not be called once a
  // test has destroyed the store's object.
  LevelRecord& Record() { return *levels->GetCurrent(); }
  static std::vector<int> Kinds(const engine::GameObject* object) {
    std::vector<int> kinds;
    for (const auto& edge : object->GetComponent<HexTile>()->edges) kinds.push_back(edge.Get()->kind);
    return kinds;
  }
  TileFactory* factory = nullptr;
  LevelStore* levels = nullptr;
};

// A closed kind's weight is split in halves between the two kinds left open, or goes to kind 2
// when both are closed. The tutorial level closes kind 5 even past its start round: at round 7 the
// weights 30, 50, 10 become 35, 55, 0.
TEST_F(TileFactoryTest, RoundAdjustmentMovesWeightsAsTheRoundsAndTutorialSay) {
  struct Case {
    // The weights need not add up to 100: the first row holds 90. Halving is integer division, so
    // the row that splits 35 drops from 60 to 59.
    int a, b, r;
    const char* level;
    int w2, w4, w5;
    int e2, e4, e5;
  };
  const Case cases[] = {
      {5, 5, 2, TutorialLevelId::Level1, 30, 50, 10, 90, 0, 0},   // tutorial below A
      {5, 5, 7, TutorialLevelId::Level1, 30, 50, 10, 35, 55, 0},  // tutorial from A
      {5, 5, 7, "other", 30, 50, 10, 30, 50, 10},                 // tables unchanged
      {5, 0, 2, "other", 10, 35, 15, 27, 0, 32},                  // 35 halves to 17 + 17
      {1000, 1000, 0, "other", 34, 44, 22, 100, 0, 0},
  };
  for (const Case& c : cases) {
    factory->kind4StartRound = c.a;
    factory->kind5StartRound = c.b;
    Record().rounds = c.r;
    Record().layout.levelId = c.level;
    int w2 = c.w2, w4 = c.w4, w5 = c.w5;
    factory->AdjustWeightsForRound(w2, w4, w5);
    EXPECT_EQ((std::vector<int>{w2, w4, w5}), (std::vector<int>{c.e2, c.e4, c.e5})) << c.r << " " << c.level;
  }
  engine::Runtime::Current().DestroyImmediate(&levels->GetGameObject());  // no live store: unchanged
  int w2 = 1, w4 = 2, w5 = 3;
  factory->AdjustWeightsForRound(w2, w4, w5);
  EXPECT_EQ((std::vector<int>{w2, w4, w5}), (std::vector<int>{1, 2, 3}));
}

// Start rounds of 1000 close kinds 4 and 5, which leaves kind-3 and kind-7 tiles nothing but 2. A
// kind-1 tile may still show a 5, because its connector draw can give one as the remainder.
TEST_F(TileFactoryTest, BelowTheStartRoundsWeightedSidesAreKind2) {
  factory->kind4StartRound = factory->kind5StartRound = 1000;
  for (std::int32_t seed : {1, 7, 99, 12345}) {
    XorShiftRandom::Seed(seed);
    EXPECT_EQ(Kinds(factory->SpawnTile(3)), std::vector<int>(6, 2));
    EXPECT_EQ(Kinds(factory->SpawnTile(7)), std::vector<int>(6, 2));
    for (int k : Kinds(factory->SpawnTile(1))) EXPECT_TRUE(k == 1 || k == 2 || k == 5) << k;
  }
}

// A non-zero pattern entry fixes its side, here 3 for side 0, and a zero leaves the side to the
// draw. The fixed side still uses up its draw, so the generator ends six steps on, just as it
// would without a pattern.
TEST_F(TileFactoryTest, APatternStillTakesOneDrawPerSide) {
  XorShiftRandom::Seed(5);
  std::uint32_t expected = XorShiftRandom::State();
  for (int i = 0; i < 6; ++i) expected = XorShiftRandom::Step(expected);
  Record().layout.playMode = 0;  // no goal-chance draw
  engine::GameObject* tile = engine::Instantiate(factory->tilePrefab);
  TileFactory::EdgeArray edges = tile->GetComponent<HexTile>()->edges;
  factory->SetupKind3(tile, edges, {3, 0, 0, 0, 0, 0});
  EXPECT_EQ(Kinds(tile)[0], 3);
  EXPECT_EQ(XorShiftRandom::State(), expected);
}

// Five sides can come out alike by chance, and then the sixth has to differ. The set drops
// duplicates, so a tile of six equal sides would show as size 1.
TEST_F(TileFactoryTest, Kind4TilesAlwaysHaveTwoSideKindsAndKeepTheirGoal) {
  for (std::int32_t seed = 1; seed < 60; ++seed) {
    XorShiftRandom::Seed(seed);
    engine::GameObject* object = factory->SpawnTile(4);
    const std::vector<int> kinds = Kinds(object);
    EXPECT_GE(std::set<int>(kinds.begin(), kinds.end()).size(), 2u);
    ASSERT_NE(object->GetComponent<HexTile>()->goalSlot.Get(), nullptr);
    EXPECT_TRUE(object->GetComponent<HexTile>()->goalSlot.Get()->KeepMarker);
  }
}

// Kind-0 sides are checked by number and by component class, since the two can differ: some kinds
// are only a number written on the component already there.
TEST_F(TileFactoryTest, KindStepsGiveTheirSidesAndComponents) {
  engine::GameObject* kind0 = factory->SpawnTile(0);
  EXPECT_EQ(Kinds(kind0), std::vector<int>(6, 6));
  for (const auto& edge : kind0->GetComponent<HexTile>()->edges) EXPECT_NE(dynamic_cast<Kind6Edge*>(edge.Get()), nullptr);
  EXPECT_EQ(kind0->GetComponent<TileRewards>()->offered, std::vector<std::int32_t>{12});

  // The pattern asks for six connectors and the tile still gets six 2s, so a pattern has no effect
  // on this tile kind.
  EXPECT_EQ(Kinds(factory->SpawnTile(6, {1, 1, 1, 1, 1, 1})), std::vector<int>(6, 2));
  engine::GameObject* kind8 = factory->SpawnTile(8);
  EXPECT_NE(kind8->GetComponent<TilePowerKind14>(), nullptr);
  EXPECT_EQ(kind8->GetComponent<HexTile>()->kind, 8);
}

// The second number of a parameter pair is the round that opens its key: at round 10 the keys 0, 1
// and 2 are candidates and key 5, at 50, is not. A further 0 ends the list, so 0 stands in it
// twice.
TEST_F(TileFactoryTest, KindCandidatesGrowZerosAndAnEmptyListGivesAPlainFeature) {
  Record().rounds = 10;
  Record().layout.parameters = {{0, 0}, {1, 0}, {2, 0}, {5, 50}};
  factory->SpawnTile(1);
  EXPECT_EQ(factory->kindCandidates, (std::vector<std::int32_t>{0, 1, 2, 0}));

  Record().layout.parameters.clear();
  engine::GameObject* plain = factory->SpawnTile(1);
  auto* feature = plain->GetComponent<TileFeature>();
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->featureKind, 9);
  EXPECT_EQ(feature->creaturesPerWave, 2);
  EXPECT_EQ(plain->GetComponent<HitPointModifier>()->step, 10);

  Record().layout.levelId = TutorialLevelId::Level1;
  EXPECT_EQ(factory->SpawnTile(1)->GetComponent<TileRewards>(), nullptr);
}

// SpawnTile raises the count before it returns, and the count falls once the second frame has been
// stepped, so waiting for it to reach 0 means stepping frames.
TEST_F(TileFactoryTest, RunningSpawnsCountsTwoFrames) {
  factory->SpawnTile(2);
  EXPECT_EQ(factory->runningSpawns, 1);
  StepFrames(1);
  EXPECT_EQ(factory->runningSpawns, 1);
  StepFrames(1);
  EXPECT_EQ(factory->runningSpawns, 0);
}

// Bit i of the mask stands for side i, and six sides give 63 non-empty sets. 0b010010 holds sides
// 1 and 4, which face each other, so it takes the straight piece; 0b010101 holds every second side
// and takes the star. The empty set has no piece, so a caller must test the optional.
TEST_F(TileFactoryTest, EveryConnectorSetHasOnePieceAndTheNamedYaws) {
  int found = 0;
  for (unsigned mask = 1; mask < 64; ++mask) found += factory->ConnectorPieceFor(mask).has_value() ? 1 : 0;
  EXPECT_EQ(found, 63);
  EXPECT_EQ(factory->ConnectorPieceFor(0b010010)->prefab, factory->connectorStraight);
  EXPECT_EQ(factory->ConnectorPieceFor(0b010010)->yaw, 120.0f);
  EXPECT_EQ(factory->ConnectorPieceFor(0b010101)->prefab, factory->connectorStar3);
  EXPECT_EQ(factory->ConnectorPieceFor(0b010101)->yaw, 60.0f);
  EXPECT_EQ(factory->ConnectorPieceFor(0b111111)->prefab, factory->connectorFull);
  EXPECT_EQ(factory->ConnectorPieceFor(0b111111)->yaw, 0.0f);
  EXPECT_FALSE(factory->ConnectorPieceFor(0).has_value());
}

// Kinds 4 and 2 have three sides each, and the tie goes to 4. The kind-4 sides are siblings across
// gaps: side 3 is linked with 0 and 1 although both its neighbours are kind 2. The kind-2 sides
// link only with neighbours, so 4 and 5 pair up while side 2 stays alone.
TEST_F(TileFactoryTest, MainKindAndSiblingsFollowTheSideKinds) {
  engine::GameObject* object = factory->SpawnTile(6);
  auto* tile = object->GetComponent<HexTile>();
  const int kinds[6] = {4, 4, 2, 4, 2, 2};
  for (int i = 0; i < 6; ++i) TileFactory::SetEdgeKind(tile->edges[static_cast<std::size_t>(i)].Get(), kinds[i]);
  factory->SetupTileVisuals(*tile);
  EXPECT_EQ(TileFactory::MainKind(*tile), 4);
  // Turns sibling references into side numbers in their stored order, which is part of the check:
  // a side comes first in its own list, then the others in rising order.
  auto ids = [&](int side) {
    std::vector<int> out;
    for (const auto& s : tile->edges[static_cast<std::size_t>(side)].Get()->siblings) {
      for (int i = 0; i < 6; ++i) if (tile->edges[static_cast<std::size_t>(i)].Get() == s.Get()) out.push_back(i);
    }
    return out;
  };
  EXPECT_EQ(ids(0), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(ids(3), (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(ids(2), (std::vector<int>{2}));
  EXPECT_EQ(ids(4), (std::vector<int>{4, 5}));
  EXPECT_EQ(ids(5), (std::vector<int>{5, 4}));
}

// A used power must come back used, and an unknown reward id must not spoil the rest of the tile.
// Of the granted ids 20 and 12 the first is logged and left out, while the goal slot, its
// KeepMarker and the six sides are restored.
TEST_F(TileFactoryTest, RestoreKeepsAPowerTilesPowerAndSkipsUnknownRewards) {
  XorShiftRandom::Seed(3);
  engine::GameObject* spawned = factory->SpawnTile(8);
  spawned->GetComponent<TilePowerKind14>()->MarkUsed();
  const TileSaveRecord record = HexTile::CaptureRecord(*spawned->GetComponent<HexTile>());
  engine::GameObject* restored = factory->RestoreTile(record);
  ASSERT_NE(restored->GetComponent<TilePowerKind14>(), nullptr);
  EXPECT_TRUE(restored->GetComponent<TilePowerKind14>()->used);

  engine::GameObject* kind4 = factory->SpawnTile(4);
  TileSaveRecord saved = HexTile::CaptureRecord(*kind4->GetComponent<HexTile>());
  saved.rewards.granted = {20, 12};
  ExpectLog(engine::LogType::Warning, "unknown reward kind 20");
  engine::GameObject* back = factory->RestoreTile(saved);
  auto* slot = back->GetComponent<HexTile>()->goalSlot.Get();
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->KeepMarker);
  ASSERT_EQ(back->GetComponent<TileRewards>()->granted.size(), 1u);
  EXPECT_EQ(back->GetComponent<TileRewards>()->granted[0]->Id(), 12);
  EXPECT_EQ(Kinds(back), Kinds(kind4));
}

// Golden draws: a fixed record (round 10, or round 4 where kind-5 sides are not drawn yet;
// feature keys 0 and 2 open; play mode 0, so no goal-chance draw) and a seed give these sides
// and this generator state after the whole spawn (side draws, the kind-1 feature draw and the
// visual set-up's variant draws). The round-10 kind-3 case worked by hand: the percent draws
// are 5, 48, 57, 42, 7, 65; side 0 (34, 44, 22) gives 2; side 1 (50, 25, 25) with side 0 at 2
// gives 2; sides 2 and 3 (40, 50, 10) give 4 and 4; side 4 (34, 44, 22) gives 2; side 5
// (50, 25, 25) gives 4.
TEST_F(TileFactoryTest, SeededSpawnsGiveFixedSidesAndGeneratorState) {
  // Rows with the same seed can be read against each other. For seed 123456789 the kind-3 tile
  // ends in the same state at rounds 4 and 10, yet sides 3 and 5 change from 4 to 5: opening a
  // kind changes the weights, not the number of draws.
  struct Case {
    int kind, rounds;
    std::int32_t seed;
    std::vector<int> sides;
    std::uint32_t state;
  };
  const Case cases[] = {
      {3, 10, 987654321, {2, 2, 4, 4, 2, 4}, 2026661944u},
      {3, 10, 123456789, {4, 4, 2, 5, 4, 5}, 2888488517u},
      {3, 4, 123456789, {4, 4, 2, 4, 4, 4}, 2888488517u},
      {3, 4, 20261227, {2, 2, 2, 2, 2, 4}, 2174238942u},
      {7, 10, 20261227, {4, 4, 4, 2, 4, 4}, 1046445727u},
      {7, 10, 987654321, {4, 4, 4, 4, 4, 4}, 1772410068u},
      {4, 10, 123456789, {4, 4, 2, 5, 5, 5}, 2888488517u},
      {4, 10, 20261227, {2, 4, 2, 2, 4, 5}, 3225578962u},
      {1, 10, 987654321, {1, 2, 2, 2, 1, 2}, 2026661944u},
      {1, 10, 20261227, {1, 2, 1, 1, 2, 2}, 3120252927u},
      {2, 10, 987654321, {1, 2, 4, 2, 1, 4}, 1249087608u},
      {2, 10, 20261227, {1, 2, 1, 1, 4, 5}, 2174238942u},
      {2, 4, 20261227, {1, 2, 1, 1, 4, 4}, 2174238942u},
  };
  Record().layout.parameters = {{0, 0}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " round " << c.rounds << " seed " << c.seed);
    Record().rounds = c.rounds;
    XorShiftRandom::Seed(c.seed);
    EXPECT_EQ(Kinds(factory->SpawnTile(c.kind)), c.sides);
    EXPECT_EQ(XorShiftRandom::State(), c.state);
  }
}

// A single connector at the end of the first pass: a kind-1 tile, or a kind-2 tile below round
// 5, restarts on y < 75 (one RangeBetween step, then six fresh side draws) or keeps side 5 as a
// connector; a kind-2 tile from round 5 first takes one more percent draw.
TEST_F(TileFactoryTest, ADeadEndRestartsTheWholeDrawOrEndsInAConnector) {
  // steps is the number of generator steps, written out in parts: 6 + 1 + 6 is six sides, the draw
  // that decides on a restart, and six sides again. The kind-2 tile at round 10 takes 6 + 1 + 1 =
  // 8, as it does not restart.
  struct Case {
    int kind, rounds;
    std::int32_t seed;
    std::vector<int> sides;
    int steps;
  };
  const Case cases[] = {
      {1, 10, 123456789, {2, 2, 1, 2, 1, 2}, 6 + 1 + 6},          // one restart
      {1, 10, 7942757, {1, 1, 2, 1, 2, 5}, 6 + 1 + 6 + 1 + 6},    // two restarts, remainder kind 5
      {2, 4, 123456789, {4, 4, 1, 2, 1, 2}, 6 + 1 + 6},           // no extra draw below round 5
      {2, 10, 123456789, {4, 1, 4, 5, 4, 1}, 6 + 1 + 1},          // extra draw, then y >= 75
      {2, 4, 7942757, {1, 1, 2, 1, 4, 5}, 6 + 1 + 6 + 1 + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " round " << c.rounds << " seed " << c.seed);
    Record().rounds = c.rounds;
    engine::GameObject* tile = engine::Instantiate(factory->tilePrefab);
    TileFactory::EdgeArray edges = tile->GetComponent<HexTile>()->edges;
    // Seeded after Instantiate, so nothing done while the tile is built can count toward the
    // steps.
    XorShiftRandom::Seed(c.seed);
    std::uint32_t expected = XorShiftRandom::State();
    for (int i = 0; i < c.steps; ++i) expected = XorShiftRandom::Step(expected);
    factory->DrawConnectorSides(edges, {}, c.kind == 1, c.kind == 2);
    const std::vector<int> sides = Kinds(tile);
    EXPECT_EQ(sides, c.sides);
    EXPECT_EQ(XorShiftRandom::State(), expected);
    // A tile may end with no connector or with two or more, but not with exactly one. In the
    // fourth row side 1 is the only connector of the first pass, and side 5 becomes the second.
    EXPECT_NE(std::count(sides.begin(), sides.end(), 1), 1);
  }
}

TEST_F(TileFactoryTest, Kind4SidesFollowTheGeneratorStepByStep) {
  for (std::int32_t seed : {11, 4242}) {
    XorShiftRandom::Seed(seed);
    std::uint32_t state = XorShiftRandom::State();
    std::vector<int> expected;
    std::set<int> kinds;
    for (int i = 0; i < 6; ++i) {
      // Scales the 32-bit state to 0..99 by keeping the high half of the product: a state of
      // 2147483648 gives 50, which lies in 34..66 and means kind 4. The product needs 64 bits,
      // since 100 times the state can overflow 32.
      const int x = static_cast<int>((std::uint64_t{100} * state) >> 32);
      state = XorShiftRandom::Step(state);
      int kind = x < 34 ? 2 : x < 67 ? 4 : 5;
      // When the first five sides agree, the sixth ignores its own draw: five 4s are followed by a
      // 5, five 2s or five 5s by a 4. The step is taken all the same, so the end state does not
      // depend on this rule.
      if (i == 5 && kinds.size() == 1) kind = *kinds.begin() == 4 ? 5 : 4;
      kinds.insert(kind);
      expected.push_back(kind);
    }
    engine::GameObject* tile = engine::Instantiate(factory->tilePrefab);
    TileFactory::EdgeArray edges = tile->GetComponent<HexTile>()->edges;
    factory->SetupKind4(tile, edges);
    EXPECT_EQ(Kinds(tile), expected) << seed;
    EXPECT_EQ(XorShiftRandom::State(), state);
  }
}

// Equal records before and after a restore show that what a capture writes is also read back, for
// tile kinds 0 to 8. Play mode 1 lets goal data take part for kinds 2 and 3.
TEST_F(TileFactoryTest, SpawnCaptureRestoreCaptureGivesEqualRecords) {
  Record().rounds = 10;
  Record().layout.playMode = 1;
  Record().layout.parameters = {{0, 0}, {2, 0}};
  for (int kind = 0; kind <= 8; ++kind) {
    SCOPED_TRACE(kind);
    XorShiftRandom::Seed(100 + kind);
    engine::GameObject* spawned = factory->SpawnTile(kind);
    // Three frames go past the two for which a spawn counts as running; the restored tile gets the
    // same wait before its capture.
    StepFrames(3);
    const TileSaveRecord first = HexTile::CaptureRecord(*spawned->GetComponent<HexTile>());
    engine::GameObject* restored = factory->RestoreTile(first);
    StepFrames(3);
    const TileSaveRecord second = HexTile::CaptureRecord(*restored->GetComponent<HexTile>());
    EXPECT_EQ(second, first);
    EXPECT_EQ(Kinds(restored), Kinds(spawned));
  }
}

// The set-up may run again on the same tile, so it must not stack listeners: with two of them a
// single hover would be handled twice.
TEST_F(TileFactoryTest, ASecondSetUpLeavesOneHoverListenerAndKind0LinksItsWidget) {
  engine::GameObject* object = factory->SpawnTile(0);
  auto* tile = object->GetComponent<HexTile>();
  auto* widget = object->GetComponentInChildren<GoalStatusWidget>(true);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->Clicked.ListenerCount(), 1u);

  // The target goes on an object of side 0's kind-4 base, and the side is then made kind 4 so that
  // the set-up reaches it.
  engine::GameObject* side = tile->kind4SideBase[0][0].objects[0].Get();
  auto* target = side->AddComponent<HoverTarget>();
  TileFactory::SetEdgeKind(tile->edges[0].Get(), 4);
  factory->SetupTileVisuals(*tile);
  factory->SetupTileVisuals(*tile);
  EXPECT_EQ(target->HoverEntered.ListenerCount(), 1u);
  EXPECT_EQ(target->HoverExited.ListenerCount(), 1u);
}

// Sides 1 and 4 form the set 0b010010, hence the straight piece at yaw 120. The tilt of -90
// degrees about x reads back as 270.
TEST_F(TileFactoryTest, TheConnectorPieceStandsOneUnitUpTiltedUpright) {
  engine::GameObject* object = engine::Instantiate(factory->tilePrefab);
  auto* tile = object->GetComponent<HexTile>();
  TileFactory::SetEdgeKind(tile->edges[1].Get(), 1);
  TileFactory::SetEdgeKind(tile->edges[4].Get(), 1);
  factory->PlaceConnectorPiece(object);
  engine::GameObject* piece = object->FindChild("ConnectorStraight");
  ASSERT_NE(piece, nullptr);
  EXPECT_NEAR(piece->GetTransform().Position().y, 1.0f, 1e-5f);
  const engine::Vector3 euler = piece->GetTransform().LocalEulerAngles();
  EXPECT_NEAR(euler.x, 270.0f, 1e-3f);
  EXPECT_NEAR(euler.y, 120.0f, 1e-3f);
}

// Kinds 0, 2, 4, 5 and 6 swap the edge component for a new one, while 1, 3, 7 and 8 write their
// number on the present one; here that is still the component made for kind 6. After a call, use
// the returned pointer and drop the old one.
TEST_F(TileFactoryTest, SetEdgeKindReplacesTheComponentOnlyForItsClassKinds) {
  engine::GameObject* object = engine::Instantiate(factory->tilePrefab);
  auto* tile = object->GetComponent<HexTile>();
  struct Case {
    int kind;
    bool replaced;
  };
  for (const Case c : {Case{2, true}, Case{0, true}, Case{4, true}, Case{5, true}, Case{6, true}, Case{1, false},
                       Case{3, false}, Case{7, false}, Case{8, false}}) {
    const engine::Ref<TileEdge> before = tile->edges[2];
    std::set<int> kinds;
    std::vector<int> list;
    TileEdge* after = TileFactory::SetEdgeKind(before.Get(), c.kind, &kinds, &list);
    // A replaced component is gone at once; its handle reads absent.
    EXPECT_EQ(before.Get() == nullptr, c.replaced) << c.kind;
    EXPECT_EQ(after->kind, c.kind);
    EXPECT_EQ(tile->edges[2].Get(), after);
    EXPECT_EQ(list, std::vector<int>{c.kind});
  }
  EXPECT_NE(dynamic_cast<Kind4Edge*>(TileFactory::SetEdgeKind(tile->edges[0].Get(), 4)), nullptr);
}

// Goal data comes by chance, so 40 seeds are counted. A count strictly between 0 and 40 shows that
// it is neither ruled out nor certain.
TEST_F(TileFactoryTest, Kind2And3GoalDataOnlyInPlayMode1OutsideTheEditor) {
  auto countGoals = [&](int kind) {
    int goals = 0;
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
      XorShiftRandom::Seed(seed);
      goals += factory->SpawnTile(kind)->GetComponent<TileRewards>() != nullptr ? 1 : 0;
    }
    return goals;
  };
  for (int kind : {2, 3}) {
    Record().layout.playMode = 0;
    EXPECT_EQ(countGoals(kind), 0);
    Record().layout.playMode = 1;
    const int inPlay = countGoals(kind);
    EXPECT_GT(inPlay, 0);
    EXPECT_LT(inPlay, 40);
    SessionController::Instance()->editing = true;
    EXPECT_EQ(countGoals(kind), 0);
    SessionController::Instance()->editing = false;
  }
}

// The single range needs both this level and a lone feature. The first tile offers {6, 7, 10}; the
// second makes two features and gets six ranges; on another level a lone feature gets six as well.
TEST_F(TileFactoryTest, TutorialLevel4WithOneFeatureOffersTheOneRange) {
  Record().layout.levelId = TutorialLevelId::Level4;
  // The tile's own feature is registered before its ranges are chosen.
  engine::GameObject* first = factory->SpawnTile(1);
  ASSERT_EQ(TileFeature::All().size(), 1u);
  EXPECT_EQ(first->GetComponent<TileRewards>()->stepRanges, (std::vector<StepRange>{{6, 7, 10}}));
  engine::GameObject* second = factory->SpawnTile(1);
  EXPECT_EQ(second->GetComponent<TileRewards>()->stepRanges.size(), 6u);
  Record().layout.levelId = "other";
  runtime().Destroy(second);
  runtime().Destroy(first);
  // Lets the two destroyed features leave the list, so that the last tile's feature is the only
  // one.
  StepFrames(1);
  EXPECT_EQ(factory->SpawnTile(1)->GetComponent<TileRewards>()->stepRanges.size(), 6u);
}

// Clears the link and switches the side's object off, so the set-up has to find the effect again
// on an object that is not active.
TEST_F(TileFactoryTest, ASidesIndicatorIsFoundOnItsOwnObjectEvenWhileItIsInactive) {
  engine::GameObject* object = factory->SpawnTile(0);
  auto* tile = object->GetComponent<HexTile>();
  TileEdge* edge = tile->edges[0].Get();
  engine::GameObject& sideObject = edge->GetGameObject();
  engine::VisualEffect* own = sideObject.GetComponent<engine::VisualEffect>();
  if (own == nullptr) own = sideObject.AddComponent<engine::VisualEffect>();
  sideObject.SetActive(false);
  edge->indicator = nullptr;
  factory->SetupTileVisuals(*tile);
  EXPECT_EQ(edge->indicator.Get(), own);
}

}  // namespace
}  // namespace gamecore

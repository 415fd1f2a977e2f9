// PlacementFitIndex: folding and keys, the fit rules on small boards, the results-ready event,
// unknown patterns, and on a seeded board: per-cell evaluation against FitsAt, threaded
// against inline, and every main-thread write during a job.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/jobs/job_system.h"
#include "gamecore/board/board_object_x1.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/interaction/placement_controller.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeKinds;
using gamecore::testing::MakeBoardObject;
using gamecore::testing::MakeEdgedTile;
using Kinds = PlacementFitIndex::Kinds;
using CellSet = std::set<std::pair<int, int>>;
using CellSets = std::vector<CellSet>;

// Entry d is the side toward neighbour d: 1 is a connector, 2 a plain side. The pattern numbers
// count from 1, so pattern 13 is Patterns()[12]. A lookup ignores the turn, so kOne stands for a
// single connector on any of the six sides.
constexpr Kinds kOne{1, 2, 2, 2, 2, 2};       // pattern 13
constexpr Kinds kPlain{2, 2, 2, 2, 2, 2};     // pattern 14
constexpr Kinds kStraight{1, 2, 2, 1, 2, 2};  // pattern 3

// Direction 0 is the neighbour at x - 1 and direction 3 the one at x + 1, so Toward({2, 2}, 3) is
// {3, 2}. The direction is used as an index and has to be 0 to 5.
HexCell Toward(HexCell cell, int direction) {
  return HexTile::NeighbourCellsOf(cell)[static_cast<std::size_t>(direction)];
}

// A tile on the given neighbour of cell whose side facing cell has kind facing, the rest plain.
HexTile* Beside(HexCell cell, int direction, int facing, bool active = true) {
  EdgeKinds kinds;
  kinds.fill(2);
  // Tiles that touch do so with opposite sides, three steps round: a neighbour in direction 0
  // faces back with side 3, one in direction 4 with side (4 + 3) % 6 = 1.
  kinds[static_cast<std::size_t>((direction + 3) % 6)] = facing;
  return MakeEdgedTile(Toward(cell, direction), kinds, active);
}

// A placed tile west of cell with a connector facing it, on a connector path.
HexTile* ServedConnectorWest(HexCell cell) {
  HexTile* tile = Beside(cell, 0, 1);
  // A group holding just the tile itself is enough to count as a path. Without it the same
  // connector serves nothing, which is the ConnectorOffAnyPath case.
  tile->groups.committedGroup = {tile};
  return tile;
}

void PlaceObject(HexCell cell, BoardObject* object) { HexGridRegistry::SetObjectAt(cell, object); }

bool Contains(const std::vector<HexCell>& cells, HexCell cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The evaluation takes a cell with no tile but the held one.
bool Evaluable(HexCell cell) {
  const engine::Ref<HexTile> tile = HexGridRegistry::TileAt(cell);
  return tile.Get() == nullptr || HexTile::IsHeld(tile);
}

// kinds is a copy because CellsForPattern folds the array it is given in place, and the constants
// and the case table could not be passed to it. The rebuild comes first so that the list shows the
// board as it is now.
bool Listed(Kinds kinds, HexCell cell) {
  PlacementFitIndex::Rebuild();
  return Contains(PlacementFitIndex::CellsForPattern(kinds), cell);
}

// Every standard pattern's cells, as sets (the workers' list order is theirs).
CellSets AllSets() {
  CellSets sets;
  // 14 is the size of Patterns(), which the test of the standard patterns asserts. The first read
  // after a schedule finishes the pending job, so this can be called straight after Rebuild in
  // either job mode.
  for (std::size_t i = 0; i < 14; ++i) {
    Kinds kinds = PlacementFitIndex::Patterns()[i].kinds;
    CellSet set;
    for (const HexCell cell : PlacementFitIndex::CellsForPattern(kinds)) set.emplace(cell.x, cell.y);
    sets.push_back(std::move(set));
  }
  return sets;
}

class PlacementFitIndexTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    SetBox(0, 4, 0, 4);
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
  }
  // Both limits belong to the map: with maxX = 4 the cell {4, 2} can be listed while its neighbour
  // {5, 2} counts as outside. In the fixture's 5 x 5 box {2, 2} has all six neighbours inside.
  void SetBox(int minX, int maxX, int minY, int maxY) {
    map->minX = minX;
    map->maxX = maxX;
    map->minY = minY;
    map->maxY = maxY;
  }
  MapManager* map = nullptr;
};

TEST_F(PlacementFitIndexTest, FoldsTheCallersKindsAndRotationsShareOneEntry) {
  // Kinds 0, 4, 5 and 6 fold to plain (2), so this mix becomes kPlain, and it is the caller's own
  // array that changes. Kinds 1 and 3 stay as they are.
  Kinds asked{4, 4, 5, 2, 6, 0};
  PlacementFitIndex::CellsForPattern(asked);
  EXPECT_EQ(asked, kPlain);
  // Addresses are compared, so this shows one shared list and not two equal ones. The first pair
  // are two adjacent connectors turned by three sides; the second comparison has a plain side
  // between the connectors, which no turn can undo.
  EXPECT_EQ(&PlacementFitIndex::StoredCells(SidePattern({1, 1, 2, 2, 2, 2})),
            &PlacementFitIndex::StoredCells(SidePattern({2, 2, 2, 1, 1, 2})));
  EXPECT_NE(&PlacementFitIndex::StoredCells(SidePattern({1, 1, 2, 2, 2, 2})),
            &PlacementFitIndex::StoredCells(SidePattern({1, 2, 1, 2, 2, 2})));
  PlacementFitIndex::StoredCells(SidePattern(kOne)) = {{3, 3}};
  Kinds turned{2, 2, 2, 2, 1, 2};
  EXPECT_EQ(PlacementFitIndex::CellsForPattern(turned), (std::vector<HexCell>{{3, 3}}));
}

TEST_F(PlacementFitIndexTest, TheStandardPatternsAreTheFourteenConnectorClassesInTheirOrder) {
  const std::vector<SidePattern>& patterns = PlacementFitIndex::Patterns();
  // Six sides of two kinds can be arranged in 64 ways, and turning leaves 14 distinct ones: one
  // each with 0, 1, 5 and 6 connectors, three with 2, four with 3 and three with 4. So the list
  // can have no more and no fewer entries.
  ASSERT_EQ(patterns.size(), 14u);
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    // The hash code doubles as the index into this list, so the order of the patterns matters to
    // callers and cannot be changed freely.
    EXPECT_EQ(patterns[i].GetHashCode(), static_cast<int>(i));
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(patterns[i].Equals(patterns[j])) << i << " " << j;
    for (const int kind : patterns[i].kinds) EXPECT_TRUE(kind == 1 || kind == 2);
  }
  // Connector counts 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 6, then the single connector and none.
  std::vector<long> connectors;
  for (const SidePattern& p : patterns) connectors.push_back(std::count(p.kinds.begin(), p.kinds.end(), 1));
  EXPECT_EQ(connectors, (std::vector<long>{2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 6, 1, 0}));
  EXPECT_EQ(patterns[1].kinds, (Kinds{1, 2, 1, 2, 2, 2}));  // the wide pair
  EXPECT_EQ(patterns[6].kinds, (Kinds{1, 2, 1, 2, 1, 2}));  // the star
}

// One board and the expected answer for one pattern at one cell. build is a plain function
// pointer, so its lambda cannot capture and gets the cell as an argument. name becomes part of the
// test's name and has to be unique.
struct FitCase {
  const char* name;
  HexCell cell;
  void (*build)(HexCell cell);
  Kinds pattern;
  bool listed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FitCase's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class PlacementFitIndexRuleTest : public PlacementFitIndexTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(PlacementFitIndexRuleTest, ListsTheCellOnlyWhereTheRulesSay) {
  const FitCase& c = GetParam();
  c.build(c.cell);
  // The same question is asked twice, through the index's job and lists and directly through
  // FitsAt, so the two ways of evaluating a cell cannot drift apart unnoticed.
  EXPECT_EQ(Listed(c.pattern, c.cell), c.listed);
  EXPECT_EQ(PlacementFitIndex::FitsAt(c.pattern, c.cell) && Evaluable(c.cell), c.listed);
}

// For {2, 2} the neighbour is at {1, 2} and shows its side 3. ServedConnector passes because kOne
// can be turned to put its connector on side 0, against a connector on a path. Without the path,
// or with a plain side on just one side of the contact, the cell is not listed. At {4, 2}
// direction 3 leaves the map, which a plain side may face but a connector may not.
const FitCase kFitCases[] = {
    {"ServedConnector", {2, 2}, [](HexCell c) { ServedConnectorWest(c); }, kOne, true},
    {"ConnectorOffAnyPath", {2, 2}, [](HexCell c) { Beside(c, 0, 1); }, kOne, false},
    {"PlainAgainstAConnector", {2, 2}, [](HexCell c) { Beside(c, 0, 1); }, kPlain, false},
    {"Kind5TileServesWithoutAPath", {2, 2},
     [](HexCell c) { Beside(c, 0, 3)->kind = 5; }, kOne, true},
    {"UniversalSideOffAnyPath", {2, 2}, [](HexCell c) { Beside(c, 0, 3); }, kOne, false},
    {"PlainBesidePlain", {2, 2}, [](HexCell c) { Beside(c, 0, 2); }, kPlain, true},
    {"UnservedConnectorBesidePlain", {2, 2}, [](HexCell c) { Beside(c, 0, 2); }, kOne, false},
    {"NoPlacedNeighbour", {2, 2}, [](HexCell c) { Beside(c, 0, 2, false); }, kPlain, false},
    {"ConnectorOutOfTheMapFails", {4, 2}, [](HexCell c) { ServedConnectorWest(c); }, kStraight, false},
    {"PlainSideOutOfTheMapIsFine", {4, 2}, [](HexCell c) { ServedConnectorWest(c); }, kOne, true},
    {"ConnectorInsideTheMap", {2, 2}, [](HexCell c) { ServedConnectorWest(c); }, kStraight, true},
    {"ConnectorAtAKind1ObjectFails", {2, 2},
     [](HexCell c) {
       // The straight pattern must turn one connector to the west tile, so its other one points
       // along direction 3, at the object. A kind 1 object there makes the cell unfit; the next
       // case swaps in kind 0 and the cell fits.
       ServedConnectorWest(c);
       PlaceObject(Toward(c, 3), MakeBoardObject(1));
     },
     kStraight, false},
    {"ConnectorAtAKind0ObjectIsFine", {2, 2},
     [](HexCell c) {
       ServedConnectorWest(c);
       PlaceObject(Toward(c, 3), MakeBoardObject(0));
     },
     kStraight, true},
    {"HeldTilesCellCountsAsEmpty", {2, 2},
     [](HexCell c) {
       ServedConnectorWest(c);
       // The hand holding the tile is what frees the cell: the next case puts the same tile there
       // with no hand, and the cell is taken.
       auto* hand = engine::GameObject::Create("Hand")->AddComponent<PlacementController>();
       hand->HeldTile = MakeEdgedTile(c, {1, 1, 1, 1, 1, 1}, false);
     },
     kOne, true},
    {"AnotherTilesCellIsTaken", {2, 2},
     [](HexCell c) {
       ServedConnectorWest(c);
       MakeEdgedTile(c, {1, 1, 1, 1, 1, 1}, false);
     },
     kOne, false},
    {"HeldNeighbourCountsAsNoTile", {2, 2},
     [](HexCell c) {
       // The neighbour is active and plain, as in PlainBesidePlain, but a held tile does not
       // count, and a cell with no placed neighbour is not listed.
       auto* hand = engine::GameObject::Create("Hand")->AddComponent<PlacementController>();
       hand->HeldTile = Beside(c, 0, 2);
     },
     kPlain, false},
    {"BlockingObject", {2, 2},
     [](HexCell c) {
       ServedConnectorWest(c);
       PlaceObject(c, engine::GameObject::Create("Rock")->AddComponent<BoardObjectX1>());
     },
     kOne, false},
    {"Kind2ObjectRefusesAPlainTile", {2, 2},
     [](HexCell c) {
       Beside(c, 0, 2);
       PlaceObject(c, MakeBoardObject(2));
     },
     kPlain, false},
    {"Kind2ObjectTakesAConnectorTile", {2, 2},
     [](HexCell c) {
       ServedConnectorWest(c);
       PlaceObject(c, MakeBoardObject(2));
     },
     kOne, true},
};

INSTANTIATE_TEST_SUITE_P(Rules, PlacementFitIndexRuleTest, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(PlacementFitIndexTest, ResultsReadyComesAtScheduleAndOnceAtTheNextRead) {
  ServedConnectorWest({2, 2});
  int raised = 0;
  auto count = [&raised] { ++raised; };
  engine::Subscription subscription = PlacementFitIndex::ResultsReady().Subscribe(engine::Event<>::Listener::Lambda(count));
  // A schedule raises once and the first read after it raises again: 1 at the rebuild, 2 at the
  // read. The second read finds nothing pending and leaves the count at 2.
  PlacementFitIndex::Rebuild();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(PlacementFitIndex::IsReady());
  Kinds kinds = kOne;
  EXPECT_TRUE(Contains(PlacementFitIndex::CellsForPattern(kinds), {2, 2}));
  EXPECT_EQ(raised, 2);
  PlacementFitIndex::CellsForPattern(kinds);
  EXPECT_EQ(raised, 2);
  // A write completes the job without a raise; the next read raises for it.
  PlacementFitIndex::Schedule({{2, 2}});
  EXPECT_EQ(raised, 3);
  MakeEdgedTile({0, 0}, {2, 2, 2, 2, 2, 2});
  EXPECT_EQ(raised, 3);
  PlacementFitIndex::CellsForPattern(kinds);
  EXPECT_EQ(raised, 4);
  PlacementFitIndex::RefreshAround({2, 2});
  EXPECT_EQ(raised, 5);
  // Takes the ready state back by hand. Code that waits on it, as the deck's advance routine does,
  // then waits until something is scheduled again.
  PlacementFitIndex::ClearReady();
  EXPECT_FALSE(PlacementFitIndex::IsReady());
}

TEST_F(PlacementFitIndexTest, AnUnknownPatternGetsTheSharedEmptyListAndOneWarning) {
  ServedConnectorWest({2, 2});
  PlacementFitIndex::Rebuild();
  // Nine reads follow but two warnings are expected, one for each pattern whatever its turn. The
  // text gives the sides as they were first asked, so the second one ends in 1, 3.
  ExpectLog(engine::LogType::Warning, "no standard side pattern (3, 3, 3, 3, 3, 3)");
  ExpectLog(engine::LogType::Warning, "no standard side pattern (2, 2, 2, 2, 1, 3)");
  for (int i = 0; i < 3; ++i) {
    Kinds universal{3, 3, 3, 3, 3, 3};
    EXPECT_TRUE(PlacementFitIndex::CellsForPattern(universal).empty());
    Kinds mixed{2, 2, 2, 2, 1, 3};
    EXPECT_TRUE(PlacementFitIndex::CellsForPattern(mixed).empty());
    Kinds turned{1, 3, 2, 2, 2, 2};  // the same pattern turned: no second warning
    EXPECT_TRUE(PlacementFitIndex::CellsForPattern(turned).empty());
  }
  EXPECT_EQ(&PlacementFitIndex::StoredCells(SidePattern({3, 3, 3, 3, 3, 3})),
            &PlacementFitIndex::StoredCells(SidePattern({3, 1, 3, 1, 3, 1})));
}

TEST_F(PlacementFitIndexTest, RefreshAroundReevaluatesTheCellAndItsNeighbours) {
  HexTile* west = ServedConnectorWest({2, 2});
  PlacementFitIndex::Rebuild();
  Kinds kinds = kOne;
  ASSERT_TRUE(Contains(PlacementFitIndex::CellsForPattern(kinds), {2, 2}));
  // The rock goes in through the registry, which leaves the lists alone; {2, 2} stays listed until
  // the refresh evaluates it again.
  PlaceObject({2, 2}, engine::GameObject::Create("Rock")->AddComponent<BoardObjectX1>());
  PlacementFitIndex::RefreshAround({2, 2});
  EXPECT_FALSE(Contains(PlacementFitIndex::CellsForPattern(kinds), {2, 2}));
  EXPECT_NE(west, nullptr);
}

// --- a seeded board ---

// A few hundred tiles and objects on a 40 x 40 map with holes: random side kinds (connectors,
// plain, universal, network kinds), rotations, placed or not, some on connector paths.
void BuildSeededBoard(std::int32_t seed) {
  // The board depends on the seed and on the order of the draws: one roll a cell, then for a tile
  // its six kinds, placed or not, turn, path and kind 5. An added or moved draw changes the cells
  // after it.
  XorShiftRandom::Seed(seed);
  const int kindsTable[] = {1, 1, 2, 2, 3, 4, 5, 6, 0, 7};
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int roll = XorShiftRandom::Range(100);
      // Of 100 rolls, 0 to 24 give a tile, 25 to 28 an object of kind 0 to 3, 29 a rock, and the
      // rest leave the cell empty. Over 1600 cells that is about 400 tiles, 64 objects and 16
      // rocks.
      if (roll < 25) {
        EdgeKinds kinds;
        for (int& k : kinds) k = kindsTable[XorShiftRandom::Range(10)];
        const bool active = XorShiftRandom::Range(10) < 9;
        const float yaw = 60.0f * static_cast<float>(XorShiftRandom::Range(6));
        HexTile* tile = MakeEdgedTile({x, y}, kinds, active, yaw);
        if (XorShiftRandom::Range(2) == 0) tile->groups.committedGroup = {tile};
        if (XorShiftRandom::Range(20) == 0) tile->kind = 5;
      } else if (roll < 29) {
        PlaceObject({x, y}, MakeBoardObject(XorShiftRandom::Range(4)));
      } else if (roll < 30) {
        PlaceObject({x, y}, engine::GameObject::Create("Rock")->AddComponent<BoardObjectX1>());
      }
    }
  }
}

class PlacementFitIndexBoardTest : public PlacementFitIndexTest {
 protected:
  void SetUp() override {
    PlacementFitIndexTest::SetUp();
    SetBox(0, 39, 0, 39);
    BuildSeededBoard(20261227);
  }
};

// Every standard pattern's cells by FitsAt over a rebuild's area: the active tiles' cells and
// the ring around them.
CellSets FitsAtSets() {
  std::vector<HexCell> active;
  for (const auto& tile : HexGridRegistry::GetTiles()) {
    if (tile.Get() != nullptr && tile->IsActive()) active.push_back(tile->Cell());
  }
  // With false the ring leaves out the given cells, so they are added after it. Cells that come up
  // twice do no harm here, since the answers end up in sets.
  std::vector<HexCell> area = HexTile::ExpandCells(active, 1, false);
  area.insert(area.end(), active.begin(), active.end());
  CellSets sets;
  for (std::size_t p = 0; p < 14; ++p) {
    const Kinds kinds = PlacementFitIndex::Patterns()[p].kinds;
    CellSet expected;
    for (const HexCell cell : area) {
      // FitsAt itself refuses blocked cells and cells outside the map.
      if (Evaluable(cell) && PlacementFitIndex::FitsAt(kinds, cell)) expected.emplace(cell.x, cell.y);
    }
    sets.push_back(std::move(expected));
  }
  return sets;
}

std::size_t CellCount(const CellSets& sets) {
  std::size_t count = 0;
  for (const CellSet& set : sets) count += set.size();
  return count;
}

// Clusters of tiles millions of cells apart: the index's cell sets cannot be bitmaps over
// the board's box and go to their hash sets; the answers stay those of FitsAt, threaded as
// inline, and a refresh there forgets the cell's old answer.
TEST_F(PlacementFitIndexTest, TilesFarApartGiveTheAnswersOfFitsAt) {
  SetBox(-3000000, 3000000, -3000000, 3000000);
  const HexCell centres[] = {{0, 0}, {2900000, 4}, {-2900000, 2999990}, {5, -2999999}};
  for (const HexCell c : centres) {
    // For the centre {0, 0} this puts a served connector at {-1, 0}, a plain tile in direction 2,
    // and a plain tile together with a kind 1 object at {2, 0}, which leaves {1, 0} free between
    // them.
    ServedConnectorWest(c);
    Beside(c, 2, 2);
    Beside(Toward(c, 3), 3, 2);
    PlaceObject(Toward(Toward(c, 3), 3), MakeBoardObject(1));
  }
  const CellSets expected = FitsAtSets();
  ASSERT_GT(CellCount(expected), 8u);
  for (const bool threaded : {false, true}) {
    engine::JobSystem::SetMode(threaded ? engine::JobSystem::Mode::Threaded : engine::JobSystem::Mode::Inline);
    PlacementFitIndex::Rebuild();
    EXPECT_EQ(AllSets(), expected) << (threaded ? "threaded" : "inline");
  }
  Kinds kinds = kOne;
  const HexCell far = centres[1];
  ASSERT_TRUE(Contains(PlacementFitIndex::CellsForPattern(kinds), far));
  PlaceObject(far, engine::GameObject::Create("Rock")->AddComponent<BoardObjectX1>());
  PlacementFitIndex::RefreshAround(far);
  EXPECT_FALSE(Contains(PlacementFitIndex::CellsForPattern(kinds), far));
  EXPECT_EQ(AllSets(), FitsAtSets());
}

TEST_F(PlacementFitIndexBoardTest, ThePerCellPathAgreesWithFitsAtAndThreadedWithInline) {
  PlacementFitIndex::Rebuild();
  const CellSets inlineSets = AllSets();
  const CellSets expected = FitsAtSets();
  for (std::size_t p = 0; p < 14; ++p) EXPECT_EQ(inlineSets[p], expected[p]) << "pattern " << p + 1;
  EXPECT_GT(CellCount(expected), 100u);

  engine::JobSystem::SetMode(engine::JobSystem::Mode::Threaded);
  for (int run = 0; run < 3; ++run) {
    PlacementFitIndex::Rebuild();
    EXPECT_EQ(AllSets(), inlineSets) << "threaded run " << run;
  }
}

// The active tile nearest the cell.
HexTile* TileNear(HexCell cell) {
  // Goes outward from distance 0, so the first hit is a nearest tile; equal distances go by the
  // order of CellsWithinOf. Nothing within 39 gives null, and the writers below rely on the seeded
  // board having a tile near {20, 20}.
  for (int d = 0; d < 40; ++d) {
    for (const HexCell c : HexTile::CellsWithinOf(cell, d, true)) {
      engine::Ref<HexTile> tile = HexGridRegistry::TileAt(c);
      if (tile.Get() != nullptr && tile->IsActive()) return tile.Get();
    }
  }
  return nullptr;
}

// The order a job's area lists its cells in: the ring around the given cells as they reach
// it (each once, none of the given ones), then the given cells, each once.
std::vector<HexCell> AreaInOrder(const std::vector<HexCell>& given) {
  // The given cells are collected first because two of them may touch, as {20, 21} and {21, 21}
  // do; neither may enter the ring as the other's neighbour.
  CellSet givenSet;
  for (const HexCell cell : given) givenSet.emplace(cell.x, cell.y);
  CellSet seen;
  std::vector<HexCell> area;
  for (const HexCell cell : given) {
    for (const HexCell n : cell.Neighbours()) {
      if (givenSet.count({n.x, n.y}) == 0 && seen.emplace(n.x, n.y).second) area.push_back(n);
    }
  }
  // Here seen holds ring cells and no given one, so what it drops now are the repeats among the
  // given cells.
  for (const HexCell cell : given) {
    if (seen.emplace(cell.x, cell.y).second) area.push_back(cell);
  }
  return area;
}

// The area's cells where FitsAt says the pattern fits, in the area's order.
std::vector<HexCell> FittingInOrder(const std::vector<HexCell>& area, const Kinds& kinds) {
  std::vector<HexCell> cells;
  for (const HexCell cell : area) {
    if (Evaluable(cell) && PlacementFitIndex::FitsAt(kinds, cell)) cells.push_back(cell);
  }
  return cells;
}

// The lists keep the area's order, threaded as inline: a rebuild lists the ring of the active
// tiles before their cells (a cell two tiles share counts at its first place); a later
// schedule (given cells out of order, one twice) drops the listed cells of its area and
// appends its own in its area's order.
TEST_F(PlacementFitIndexBoardTest, ListsFollowTheAreasOrderThreadedAsInline) {
  HexTile* first = TileNear({3, 3});
  ASSERT_NE(first, nullptr);
  // A second tile on a cell that already has one puts that cell twice among the active ones, which
  // tests the first-place rule.
  MakeEdgedTile(first->Cell(), {2, 2, 2, 2, 2, 2});
  std::vector<HexCell> active;
  for (const auto& tile : HexGridRegistry::GetTiles()) {
    if (tile.Get() != nullptr && tile->IsActive()) active.push_back(tile->Cell());
  }
  const std::vector<HexCell> rebuildArea = AreaInOrder(active);
  const std::vector<HexCell> given{{20, 21}, {7, 30}, {21, 21}, {20, 21}, {6, 5}, {19, 22}};
  const std::vector<HexCell> scheduleArea = AreaInOrder(given);
  CellSet inSchedule;
  for (const HexCell cell : scheduleArea) inSchedule.emplace(cell.x, cell.y);
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "threaded" : "inline");
    engine::JobSystem::SetMode(threaded ? engine::JobSystem::Mode::Threaded : engine::JobSystem::Mode::Inline);
    PlacementFitIndex::Rebuild();
    std::vector<std::vector<HexCell>> rebuilt;
    std::size_t listed = 0;
    for (std::size_t p = 0; p < 14; ++p) {
      Kinds kinds = PlacementFitIndex::Patterns()[p].kinds;
      rebuilt.push_back(PlacementFitIndex::CellsForPattern(kinds));
      EXPECT_EQ(rebuilt.back(), FittingInOrder(rebuildArea, kinds)) << "pattern " << p + 1;
      listed += rebuilt.back().size();
    }
    ASSERT_GT(listed, 100u);
    PlacementFitIndex::Schedule(given);
    std::size_t moved = 0;
    for (std::size_t p = 0; p < 14; ++p) {
      Kinds kinds = PlacementFitIndex::Patterns()[p].kinds;
      std::vector<HexCell> expected;
      // The board does not change, so the same cells fit and just their places move: a list a, b,
      // c with b in the schedule's area becomes a, c, b.
      for (const HexCell cell : rebuilt[p]) {
        if (inSchedule.count({cell.x, cell.y}) == 0) expected.push_back(cell);
      }
      moved += rebuilt[p].size() - expected.size();
      const std::vector<HexCell> appended = FittingInOrder(scheduleArea, kinds);
      expected.insert(expected.end(), appended.begin(), appended.end());
      EXPECT_EQ(PlacementFitIndex::CellsForPattern(kinds), expected) << "pattern " << p + 1;
    }
    EXPECT_GT(moved, 0u) << "the schedule's area lists nothing; the case shows no reordering";
  }
}

// A named write to the board. Both tests pass null for the factory and no writer uses it; one that
// did would need a real factory.
struct Writer {
  const char* name;
  void (*write)(TileFactory* factory);
};


// The writes hit the board around {20, 20}, inside the cells the second test schedules. Each has
// to change at least one fit there, or the closing check of the test fails. SetCell moves its tile
// to {45, 45}, outside the 0 to 39 box, so no cell near the new place can be listed.
const Writer kWriters[] = {
    {"RegisterTile", [](TileFactory*) { MakeEdgedTile({20, 21}, {2, 2, 2, 2, 2, 2}); }},
    {"UnregisterTile", [](TileFactory*) { TileNear({20, 20})->GetGameObject().SetActive(false); }},
    {"SetCell", [](TileFactory*) { TileNear({20, 20})->SetCell({45, 45}); }},
    {"SetObjectAt", [](TileFactory*) {
       for (const HexCell c : HexTile::CellsWithinOf({20, 20}, 2, false)) {
         if (HexGridRegistry::IsCellFree(c)) {
           HexGridRegistry::SetObjectAt(c, engine::GameObject::Create("Rock")->AddComponent<BoardObjectX1>());
         }
       }
     }},
    {"SetActive", [](TileFactory*) { TileNear({20, 20})->SetActive(false); }},
    {"CacheRotationOnEdges", [](TileFactory*) {
       HexTile* tile = TileNear({20, 20});
       // 120 degrees is two sides round and replaces the yaw the tile had; a tile already at 120
       // would change nothing.
       tile->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
       tile->CacheRotationOnEdges();
     }},
    {"CacheEdges", [](TileFactory*) {
       HexTile* tile = TileNear({20, 20});
       engine::Runtime::Current().DestroyImmediate(tile->edges[0].Get());
       tile->CacheEdges();
     }},
    {"JoinGroup", [](TileFactory*) {
       for (const HexCell c : HexTile::CellsWithinOf({20, 20}, 6, false)) {
         HexTile* tile = HexGridRegistry::TileAt(c).Get();
         if (tile != nullptr && tile->groups.committedGroup.empty()) tile->JoinGroup(false);
       }
     }},
    {"SetEdgeKind", [](TileFactory*) {
       for (const HexCell c : HexTile::CellsWithinOf({20, 20}, 4, false)) {
         HexTile* tile = HexGridRegistry::TileAt(c).Get();
         if (tile == nullptr) continue;
         for (int i = 0; i < 6; ++i) TileFactory::SetEdgeKind(gamecore::testing::EdgeOf(tile, i), 3);
       }
     }},
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

class PlacementFitIndexWriterTest : public PlacementFitIndexBoardTest,
                                    public ::testing::WithParamInterface<std::tuple<Writer, bool>> {};

// A job scheduled before a main-thread write gives the board as it was before the write: the
// write completes the job first (inline: the job only runs then; threaded: it may be running).
TEST_P(PlacementFitIndexWriterTest, AJobScheduledBeforeAWriteSeesTheBoardBeforeIt) {
  const auto& [writer, threaded] = GetParam();
  // This rebuild gives the answers to compare with, read while jobs still run inline. The one
  // after SetMode is not read, so that the write meets a job that is still pending.
  PlacementFitIndex::Rebuild();
  const CellSets before = AllSets();
  engine::JobSystem::SetMode(threaded ? engine::JobSystem::Mode::Threaded : engine::JobSystem::Mode::Inline);
  PlacementFitIndex::Rebuild();
  writer.write(nullptr);
  EXPECT_EQ(AllSets(), before);
  PlacementFitIndex::Rebuild();
  EXPECT_NE(AllSets(), before) << "the write changes no fit; the case shows nothing";
}

// After a write, a schedule of the cells around it (as a placement schedules its tiles)
// forgets their old answers and gives the sets a fresh rebuild gives.
TEST_P(PlacementFitIndexWriterTest, AScheduleAroundAWriteGivesTheSetsOfARebuild) {
  const auto& [writer, threaded] = GetParam();
  engine::JobSystem::SetMode(threaded ? engine::JobSystem::Mode::Threaded : engine::JobSystem::Mode::Inline);
  PlacementFitIndex::Rebuild();
  const CellSets before = AllSets();
  writer.write(nullptr);
  // With false the centre is left out, so it is added by hand. Radius 7 covers the widest writer,
  // JoinGroup, which reaches tiles 6 cells away; the schedule adds the neighbours of its cells
  // itself.
  std::vector<HexCell> around = HexTile::CellsWithinOf({20, 20}, 7, false);
  around.push_back({20, 20});
  PlacementFitIndex::Schedule(around);
  const CellSets scheduled = AllSets();
  PlacementFitIndex::Rebuild();
  const CellSets rebuilt = AllSets();
  EXPECT_EQ(scheduled, rebuilt);
  EXPECT_NE(rebuilt, before) << "the write changes no fit; the case shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Writes, PlacementFitIndexWriterTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Writer, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Threaded" : "Inline");
                         });

}  // namespace
}  // namespace gamecore

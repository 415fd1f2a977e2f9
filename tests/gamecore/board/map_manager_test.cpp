// MapManager: the bounding box and inside test, cell cover, the busy flag, the layout settings
// and the level-start generation frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/jobs/job_system.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/board/map_manager_test_support.h"

namespace gamecore {
namespace {

using testing::MapManagerFixture;

// Drives a level start from the layout's settings to the finished board and checks the box, the
// cover and the busy flag on the way. BeginLevel only starts the work; frames have to be stepped
// until IsBusy is false, and RunLevelStart is used where the steps between don't matter. Settings
// are written through Shape() first, because the start copies them. Specs that can't be met are
// skipped with a warning, so tests announce those warnings before running.
class MapManagerTest : public MapManagerFixture {};

TEST_F(MapManagerTest, BoundsFollowTheLevelStartMarkersAndTheEditor) {
  struct Case {
    const char* when;
    HexCell cell;
    bool inside;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(map->IsInside(c.cell), c.inside) << c.when << " (" << c.cell.x << ", " << c.cell.y << ")";
  };
  // Before any level the box is the single cell (0, 0), as all four limits are 0.
  check({{"before a level", {0, 0}, true}, {"before a level", {1, 0}, false}});

  Shape().halfSize = 7;
  RunLevelStart();
  // The limits apply to x and y separately, so the box is a square in cell coordinates and its
  // corners are inside.
  check({{"half size 7", {7, -7}, true}, {"half size 7", {-7, 7}, true}, {"half size 7", {8, 0}, false}});

  map->ExtendBounds({9, 2});
  // Only maxX moves, from 7 to 9, as y = 2 already lies between -7 and 7.
  EXPECT_EQ((std::vector<int>{map->minX, map->maxX, map->minY, map->maxY}), (std::vector<int>{-7, 9, -7, 7}));
  // The cell (8, -7) was never covered itself; IsInside asks about the box and not about markers.
  check({{"after (9, 2)", {8, -7}, true}, {"after (9, 2)", {10, 0}, false}});

  // A covered cell gets no second marker and leaves the box alone, even outside it.
  HexGridRegistry::SetMarkerAt({20, 0}, engine::GameObject::Create("Old marker"));
  const auto marker = HexGridRegistry::MarkerAt({20, 0});
  map->ExtendBounds({20, 0});
  EXPECT_EQ(HexGridRegistry::MarkerAt({20, 0}), marker);
  EXPECT_EQ(map->maxX, 9);

  // The editor reads only its layout's half size and covers nothing.
  session->editing = true;
  session->editedLayout.shape.halfSize = 2;
  // The cell (9, 2) is still inside the level's box, so refusing it shows that the editor's half
  // size of 2 is used instead.
  check({{"editor", {2, -2}, true}, {"editor", {3, 0}, false}, {"editor", {9, 2}, false}});
  map->ExtendBounds({15, 15});
  EXPECT_FALSE(HasMarker({15, 15}));
  EXPECT_EQ(map->maxX, 9);
}

TEST_F(MapManagerTest, ACoveredCellHidesTheHighlightOfItsObjectAndTile) {
  BoardObject* object = PutObject({3, 3}, 0);
  auto* objectToggle = object->GetGameObject().AddComponent<HighlightGroupToggle>();
  // Made as a child of the object, so the check below reads the highlight's own active flag and
  // not that of its parent.
  objectToggle->HighlightObjects.emplace_back(engine::GameObject::Create("Object highlight", &object->GetGameObject()));
  HexTile* tile = testing::MakeTile({3, 3});
  auto* tileToggle = tile->GetGameObject().AddComponent<HighlightGroupToggle>();
  tileToggle->HighlightObjects.emplace_back(engine::GameObject::Create("Tile highlight", &tile->GetGameObject()));

  map->ExtendBounds({3, 3});
  EXPECT_TRUE(HasMarker({3, 3}));
  EXPECT_FALSE(objectToggle->HighlightObjects[0]->ActiveSelf());
  EXPECT_FALSE(tileToggle->HighlightObjects[0]->ActiveSelf());
}

TEST_F(MapManagerTest, BusyLastsThroughTheRoutineAndTheSpawnsItStarted) {
  Shape().halfSize = 3;
  Shape().setupC = {PlacementSpec{0, 3, 2}};
  EXPECT_FALSE(MapManager::IsBusy());
  map->BeginLevel();
  // Busy is already set before the first frame, so code that waits for the end can start asking
  // straight after BeginLevel.
  EXPECT_TRUE(MapManager::IsBusy());
  bool sawSpawnOnly = false;
  // The limit keeps a routine that never ends from hanging the test; the check after the loop then
  // fails instead.
  for (int frame = 0; frame < 200 && MapManager::IsBusy(); ++frame) {
    StepFrames(1);
    // The routine's flag is off but the factory still settles the kind-7 tiles.
    if (MapManager::IsBusy() && factory->IsSpawning()) sawSpawnOnly = true;
  }
  EXPECT_FALSE(MapManager::IsBusy());
  EXPECT_TRUE(sawSpawnOnly);
  EXPECT_FALSE(LiveTiles(7).empty());
}

TEST_F(MapManagerTest, SettingsComeFromTheCurrentLayoutWithOrWithoutALevelStart) {
  Shape().halfSize = 4;
  Shape().expandingMap = true;
  Shape().setupA = {PowerTileSpec{{1, 2, 3}, 14}};
  Shape().setupB = {PlacementSpec{5, 6, 1}};
  Shape().setupC = {PlacementSpec{0, 2, 2}};
  Shape().setupD = {ObjectGroupSpec{{0, 3, 2}, 5, {100}}};
  // Only the copy is called, without BeginLevel. The four lists go to power tiles, complexes,
  // kind-7 tiles and object groups, in the order A to D.
  map->CopyLayoutSettings();
  EXPECT_EQ(map->halfSize, 4);
  EXPECT_TRUE(map->IsExpandingMap());
  EXPECT_EQ(map->generation.powerTileSpecs, Shape().setupA);
  EXPECT_EQ(map->generation.complexSpecs, Shape().setupB);
  EXPECT_EQ(map->generation.kind7Specs, Shape().setupC);
  EXPECT_EQ(map->generation.objectGroupSpecs, Shape().setupD);
  // Copying starts nothing and leaves the box alone.
  EXPECT_FALSE(MapManager::IsBusy());
  EXPECT_EQ((std::vector<int>{map->minX, map->maxX, map->minY, map->maxY}), (std::vector<int>{0, 0, 0, 0}));
}

// Fillers on the board after each frame of a level start on an empty square of half size 2.
TEST_F(MapManagerTest, FillerIsSpreadOverFramesAfterTheFirstAndEveryTenth) {
  Shape().halfSize = 2;
  map->BeginLevel();
  std::vector<int> counts{LiveObjectCount()};
  for (int frame = 0; frame < 6; ++frame) {
    StepFrames(1);
    counts.push_back(LiveObjectCount());
  }
  // The square has 5 * 5 = 25 cells and the centre gets no filler, which leaves 24. The routine
  // pauses after the 1st, 11th and 21st, and the last three follow in one more frame.
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 11, 21, 24, 24}));
  EXPECT_FALSE(HexGridRegistry::ObjectAt({0, 0}).IsAlive());
  TW_STEP_UNTIL(!MapManager::IsBusy(), 20);
  // The centre is covered too, although it has no filler, hence 25 markers for 24 objects.
  EXPECT_EQ(MarkerCells().size(), 25u);
}

TEST_F(MapManagerTest, HalfSizeZeroCoversOnlyTheCentreWhichATileNearbyOpensAgain) {
  HexTile* tile = testing::MakeTile({1, 0});
  tile->SetActive(true);
  map->BeginLevel();
  // The marker exists only for part of the start, so it has to be watched frame by frame; at the
  // end there would be nothing to see.
  bool covered = false;
  for (int frame = 0; frame < 20 && MapManager::IsBusy(); ++frame) {
    StepFrames(1);
    covered = covered || HasMarker({0, 0});
  }
  EXPECT_TRUE(covered);
  EXPECT_FALSE(MapManager::IsBusy());
  EXPECT_EQ(LiveObjectCount(), 0);
  StepFrames(1);  // the cleared marker is destroyed at the end of its frame
  EXPECT_FALSE(HasMarker({0, 0}));
}

TEST_F(MapManagerTest, SpecsThatFindNoCellOrNoPrefabAreSkippedWithOneWarningEach) {
  Shape().halfSize = 2;
  Shape().setupC = {PlacementSpec{5, 2, 3}};                // no cell satisfies both distances
  Shape().setupD = {ObjectGroupSpec{{5, 2, 2}, 5, {100, 100, 100}},  // same, over three attempts
                    ObjectGroupSpec{{0, 2, 2}, 26, {100}}};         // no entry of kind 26
  Shape().setupA = {PowerTileSpec{{0, 2, 1}, 17}};          // no tile entry with power kind 17
  // Each warning names the list and the index of its spec. The first object group tries three
  // times but is expected to warn only once.
  ExpectLog(engine::LogType::Warning, "kind7Specs[0]");
  ExpectLog(engine::LogType::Warning, "objectGroupSpecs[0]");
  ExpectLog(engine::LogType::Warning, "objectGroupSpecs[1]");
  ExpectLog(engine::LogType::Warning, "powerTileSpecs[0]");
  RunLevelStart();
  EXPECT_TRUE(LiveTiles().empty());
  // The 25 cells less the centre: a failed spec neither stops the start nor leaves gaps in the
  // filler.
  EXPECT_EQ(LiveObjectCount(), 24);  // the filler still covers the square
}

TEST_F(MapManagerTest, EveryPowerAndKind7SpecTakesOneFrame) {
  auto framesBusy = [&] {
    map->BeginLevel();
    int frames = 0;
    for (; MapManager::IsBusy() && frames < 50; ++frames) StepFrames(1);
    return frames;
  };
  // The same start without specs gives the base, so the test doesn't depend on how many frames the
  // other steps take.
  const int base = framesBusy();
  Shape().setupA = {PowerTileSpec{{0, 1, 1}, 3}, PowerTileSpec{{0, 1, 1}, 4}};  // no such powers
  Shape().setupC = {PlacementSpec{5, 2, 1}};                                   // no such cell
  ExpectLog(engine::LogType::Warning, "powerTileSpecs[0]");
  ExpectLog(engine::LogType::Warning, "powerTileSpecs[1]");
  ExpectLog(engine::LogType::Warning, "kind7Specs[0]");
  // Two power specs and one kind-7 spec add three frames. A spec uses its frame even when nothing
  // is placed.
  EXPECT_EQ(framesBusy(), base + 3);
}

TEST_F(MapManagerTest, Kind7SpecsWithoutTileEntriesAreSkipped) {
  map->tileEntries.clear();
  Shape().halfSize = 2;
  Shape().setupC = {PlacementSpec{0, 2, 2}};
  ExpectLog(engine::LogType::Warning, "kind7Specs[0]");
  RunLevelStart();
  EXPECT_TRUE(LiveTiles().empty());
}

TEST_F(MapManagerTest, RandomCellKeepsToTheSpecsDistancesAndCountsItsDraws) {
  // The budget is passed by reference and lowered by the draws, so all 200 calls share these 1000.
  // Of the 49 cells within 3, only the inner 9 are too near, so few draws are wasted.
  int draws = 1000;
  bool sawCentre = false;
  for (int i = 0; i < 200; ++i) {
    const auto cell = map->RandomCell(PlacementSpec{2, 3, 1}, draws);
    ASSERT_TRUE(cell.has_value());
    EXPECT_LE(std::abs(cell->x), 3);
    EXPECT_LE(std::abs(cell->y), 3);
    // One axis at 2 or more is enough: (0, 2) is far enough from the centre, (1, 1) is not.
    EXPECT_TRUE(std::abs(cell->x) >= 2 || std::abs(cell->y) >= 2);
    // With a single draw the call may come back empty, so the result is tested before it is read.
    int one = 1;
    const auto any = map->RandomCell(PlacementSpec{0, 1, 1}, one);
    sawCentre = sawCentre || (any && *any == HexCell{0, 0});
  }
  EXPECT_TRUE(sawCentre);  // minDistance 0 may give the centre
  // No cell can be at least 4 and at most 1 away, so each draw fails and the budget runs down to
  // exactly 0.
  int left = 3;
  EXPECT_FALSE(map->RandomCell(PlacementSpec{4, 1, 1}, left).has_value());
  EXPECT_EQ(left, 0);
}

TEST_F(MapManagerTest, GenerationPlacesGroupsStructuresAndAComplexAndOpensAroundTheStartTile) {
  HexTile* start = testing::MakeTile({0, 0});
  start->SetActive(true);
  Shape().halfSize = 12;
  Shape().setupD = {ObjectGroupSpec{{2, 8, 3}, 5, {100}}};
  Shape().setupA = {PowerTileSpec{{3, 8, 2}, 14}};
  Shape().setupC = {PlacementSpec{3, 8, 3}};
  Shape().setupB = {PlacementSpec{0, 4, 1}};
  RunLevelStart(600);
  EXPECT_FALSE(LiveTiles(7).empty());
  EXPECT_FALSE(LiveTiles(8).empty());
  // One complex is six pieces: the centre and five of its six neighbours.
  EXPECT_EQ(LiveTiles(6).size(), 6u);
  EXPECT_FALSE(HasMarker({1, 0}));   // within the start tile's clear radius
  EXPECT_TRUE(HasMarker({12, 12}));  // far away stays covered
  // The boost buildings opened their neighbours.
  for (HexTile* piece : LiveTiles(6)) {
    // This takes in the side of the complex that has no piece, which must be uncovered as well.
    for (HexCell n : piece->Cell().Neighbours()) EXPECT_FALSE(HasMarker(n));
  }
}

// Every standard pattern's fit cells, as sets.
std::vector<std::set<std::pair<int, int>>> FitSets() {
  std::vector<std::set<std::pair<int, int>>> sets;
  for (std::size_t i = 0; i < PlacementFitIndex::Patterns().size(); ++i) {
    auto kinds = PlacementFitIndex::Patterns()[i].kinds;
    // Sets make the comparison independent of the order in which the cells are found, which may
    // differ between inline and threaded work.
    std::set<std::pair<int, int>> set;
    for (const HexCell cell : PlacementFitIndex::CellsForPattern(kinds)) set.emplace(cell.x, cell.y);
    sets.push_back(std::move(set));
  }
  return sets;
}

// Fit workers read the box: a job scheduled before the box grows gives the board before it.
TEST_F(MapManagerTest, AGrowingBoxWaitsForTheFitJobScheduledBeforeIt) {
  for (HexCell c : {HexCell{4, 2}, HexCell{4, 4}, HexCell{2, 4}}) testing::MakeEdgedTile(c, {2, 2, 2, 2, 2, 2});
  for (const bool threaded : {false, true}) {
    // The pass before has widened the box, so both passes need it set back to the same start.
    map->minX = map->minY = 0;
    map->maxX = map->maxY = 4;
    // The reference is built inline in both passes, so the threaded result is measured against
    // work that ran without threads.
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
    PlacementFitIndex::Rebuild();
    const auto before = FitSets();
    engine::JobSystem::SetMode(threaded ? engine::JobSystem::Mode::Threaded : engine::JobSystem::Mode::Inline);
    PlacementFitIndex::Rebuild();
    // The box grows while the fit work may still be running. The second pass needs a new cell,
    // because (6, 6) has kept its marker from the first and a covered cell doesn't widen the box.
    map->ExtendBounds({threaded ? 7 : 6, 6});
    EXPECT_EQ(FitSets(), before) << (threaded ? "threaded" : "inline");
    PlacementFitIndex::Rebuild();
    // Guards the test itself: if the wider box gave the same fits, the check above would pass even
    // when the job had read the new limits.
    EXPECT_NE(FitSets(), before) << "the wider box changes no fit; the case shows nothing";
  }
  // The mode is global, so it is put back for the tests that run after this one.
  engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
}

}  // namespace
}  // namespace gamecore

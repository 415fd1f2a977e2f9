// MapManager tile structures and building complexes: the complex's layout and what it clears,
// the end sweep, the structure cell test, rotations and the free-ring search.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "gamecore/combat/boost_building.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/board/map_manager_test_support.h"

namespace gamecore {
namespace {

using testing::MapManagerFixture;

// Builds complexes and tile structures straight on prepared ground and inspects the tiles, objects
// and markers left behind. CoveredGround gives the usual start: a plain object and a marker on
// every cell of a square. Tiles leave the registry at once, but their objects and cleared markers
// go only when a frame ends, so tests step a frame before checking for those. Kind 6 stands for
// building pieces throughout, and building type 0 is the centre of a complex.
class MapManagerStructuresTest : public MapManagerFixture {
 protected:
  // A covered square of plain ground as the level start leaves it, without the start tile.
  void CoveredGround(int n) {
    // The box is set to the whole square first, so the markers added below don't have to widen it.
    map->minX = map->minY = -n;
    map->maxX = map->maxY = n;
    for (int x = -n; x <= n; ++x) {
      for (int y = -n; y <= n; ++y) {
        PutObject({x, y}, 0);
        map->ExtendBounds({x, y});
      }
    }
  }
};

TEST_F(MapManagerStructuresTest, AComplexAtRotationZeroLeavesTheWestSideOpenAndClearsTwoSteps) {
  CoveredGround(6);
  XorShiftRandom::SetState(1);  // the first rotation draw gives 0
  map->PlaceCompoundStructure({0, 0});
  // The neighbour order is fixed, with west at index 0; the piece types expected below depend on
  // that order.
  const auto around = HexCell{0, 0}.Neighbours();
  EXPECT_FALSE(HexGridRegistry::TileAt(around[0]).IsAlive());  // west
  std::vector<int> pieces;
  for (int i = 1; i < 6; ++i) {
    HexTile* tile = HexGridRegistry::TileAt(around[static_cast<std::size_t>(i)]).Get();
    ASSERT_NE(tile, nullptr) << i;
    EXPECT_EQ(tile->kind, 6);
    pieces.push_back(tile->GetComponent<BoostBuilding>()->buildingType);
  }
  EXPECT_EQ(pieces, (std::vector<int>{5, 1, 2, 3, 4}));  // n[1] gets piece 5, n[2] to n[5] pieces 1 to 4
  EXPECT_EQ(HexGridRegistry::TileAt({0, 0})->GetComponent<BoostBuilding>()->buildingType, 0);
  // Cleared markers are destroyed at the end of the frame, so they can't be checked right after
  // the placement.
  StepFrames(1);
  EXPECT_FALSE(HasMarker({0, 0}));
  for (HexCell c : HexTile::CellsWithinOf({0, 0}, 2, false)) EXPECT_FALSE(HasMarker(c)) << c.x << ", " << c.y;
  // Three steps from the centre, the first distance that the complex leaves covered.
  EXPECT_TRUE(HasMarker({0, 3}));
  // Every piece stands on ground; the first complex's pieces are level 0.
  for (HexTile* tile : LiveTiles(6)) {
    EXPECT_EQ(HexGridRegistry::ObjectAt(tile->Cell())->kind, 0);
    EXPECT_EQ(tile->GetComponent<BoostBuilding>()->level, 0);
  }
}

TEST_F(MapManagerStructuresTest, ASecondComplexRaisesTheBuildingLevel) {
  CoveredGround(12);
  // The centres are twelve cells apart, so the two steps cleared around each don't meet and
  // neither complex disturbs the other.
  map->PlaceCompoundStructure({-6, 0});
  map->PlaceCompoundStructure({6, 0});
  std::set<int> levels;
  for (HexTile* tile : LiveTiles(6)) levels.insert(tile->GetComponent<BoostBuilding>()->level);
  // Comparing the whole set proves that the first complex keeps level 0 when the second one is
  // built at level 1.
  EXPECT_EQ(levels, (std::set<int>{0, 1}));
}

TEST_F(MapManagerStructuresTest, TheEndSweepKeepsBuildingsAndRemovesOtherTilesAndObjects) {
  CoveredGround(4);
  HexTile* building = testing::MakeTile({1, 0});
  building->kind = 6;
  HexTile* other = testing::MakeTile({-1, 0});
  other->kind = 4;
  // The reference goes dead with the tile, which tells a destroyed tile from one that merely left
  // the registry.
  const engine::Ref<HexTile> otherRef(other);
  PutObject({0, 1}, 3);
  map->SweepAroundComplexEnd({0, 0});
  EXPECT_EQ(HexGridRegistry::TileAt({1, 0}).Get(), building);
  EXPECT_FALSE(HexGridRegistry::TileAt({-1, 0}).IsAlive());
  StepFrames(1);
  EXPECT_FALSE(otherRef.IsAlive());  // its whole object is gone
  // The kind-3 object is replaced by plain ground, so the cell doesn't end up without an object.
  EXPECT_EQ(HexGridRegistry::ObjectAt({0, 1})->kind, 0);
}

TEST_F(MapManagerStructuresTest, ABuildingPieceRemovesTheWholeTileItDisplaces) {
  CoveredGround(3);
  HexTile* old = testing::MakeTile({2, 2});
  // Refers to the whole game object and not to the tile component, so an empty object left behind
  // would be noticed.
  const engine::Ref<engine::GameObject> oldObject(&old->GetGameObject());
  MapManager::TileList tiles;
  map->PlaceStructurePiece(map->complexPieces[0], 6, tiles, {2, 2}, 2, engine::Quaternion::Identity());
  // The new piece is both registered on the cell and appended to the structure's own list.
  EXPECT_EQ(HexGridRegistry::TileAt({2, 2}).Get(), tiles.at(0).Get());
  StepFrames(1);
  EXPECT_FALSE(oldObject.IsAlive());
}

TEST_F(MapManagerStructuresTest, StructureCellsKeepAwayFromForeignTilesButNotFromTheirOwn) {
  CoveredGround(5);
  MapManager::TileList own;
  own.emplace_back(testing::MakeTile({0, 0}));
  testing::MakeTile({3, 0});
  // The structure's tiles are passed along, because the neighbour test has to tell them from
  // foreign ones.
  auto allowed = [&](HexCell cell, int filter) {
    std::vector<HexCell> cells;
    map->AddStructureCellIfAllowed(cell, filter, own, cells);
    return !cells.empty();
  };
  EXPECT_TRUE(allowed({1, 0}, 0));    // next to the structure's own tile
  EXPECT_FALSE(allowed({2, 0}, 0));   // next to the foreign tile
  EXPECT_TRUE(allowed({2, 0}, 16));
  EXPECT_FALSE(allowed({3, 0}, 16));  // not free of tiles
  // 17 is 16 + 1: flag 1 accepts the tile on the cell, flag 16 the neighbours.
  EXPECT_TRUE(allowed({3, 0}, 17));
  EXPECT_FALSE(allowed({9, 0}, 0));   // outside the map
  PutObject({-3, 3}, 2);
  EXPECT_FALSE(allowed({-3, 3}, 0));
  // Flag 2 accepts a nonzero object on the cell itself; the next check shows that it doesn't
  // extend to objects on neighbouring cells.
  EXPECT_TRUE(allowed({-3, 3}, 2));
  EXPECT_FALSE(allowed({-2, 3}, 2));  // a nonzero object next door
}

TEST_F(MapManagerStructuresTest, AKind7StructureGrowsFromItsOwnPiecesWithOneSideMode) {
  CoveredGround(8);
  map->PlaceTileStructure(map->tileEntries[0].prefab, 5, {0, 0}, 7, 0);
  const auto tiles = LiveTiles(7);
  EXPECT_EQ(tiles.size(), 5u);
  for (HexTile* tile : tiles) {
    EXPECT_TRUE(HexGridRegistry::MarkerAt(tile->Cell()).IsAlive());  // the ground cover stays
    // Looks for another kind-7 tile beside this one; a piece placed away from the rest would leave
    // the flag false.
    bool touchesOwn = false;
    for (HexCell n : tile->Cell().Neighbours()) {
      const HexTile* next = HexGridRegistry::TileAt(n).Get();
      touchesOwn = touchesOwn || (next != nullptr && next->kind == 7);
    }
    EXPECT_TRUE(touchesOwn);
  }
  // The tiles are on the board when the call returns, but the factory goes on with them for some
  // frames, so a finished call doesn't mean finished spawning.
  EXPECT_TRUE(factory->IsSpawning());
  StepFrames(3);
  EXPECT_FALSE(factory->IsSpawning());
}

TEST_F(MapManagerStructuresTest, RandomRotationTurnsOnlyBySixtyDegreeSteps) {
  std::set<int> yaws;
  for (int i = 0; i < 300; ++i) {
    const float yaw = MapManager::RandomRotation().EulerAngles().y;
    // The remainder folds a yaw that rounds to 360 back to 0, so both count as the same rotation.
    const int rounded = static_cast<int>(std::lround(yaw)) % 360;
    // Without this check the rounding could hide a yaw such as 60.4.
    EXPECT_NEAR(yaw, static_cast<float>(std::lround(yaw)), 0.01f);
    EXPECT_EQ(rounded % 60, 0) << yaw;
    yaws.insert(rounded);
  }
  EXPECT_EQ(yaws, (std::set<int>{0, 60, 120, 180, 240, 300}));
}

TEST_F(MapManagerStructuresTest, TheRingSearchStartsBeyondDistanceZero) {
  std::vector<HexCell> cells;
  // Distance 0 is the origin itself, which the ring search doesn't offer.
  map->CollectFreeRingCells({0, 0}, 0, cells);
  EXPECT_TRUE(cells.empty());
  // Both distances are 0, yet a complex still appears: the search goes on outwards and the centre
  // lands one step away.
  map->PlaceSpec(PlacementSpec{0, 0, 1}, 6);
  const auto pieces = LiveTiles(6);
  ASSERT_EQ(pieces.size(), 6u);
  const auto centre = std::find_if(pieces.begin(), pieces.end(),
                                   [](HexTile* t) { return t->GetComponent<BoostBuilding>()->buildingType == 0; });
  EXPECT_EQ((*centre)->Cell().DistanceTo({0, 0}), 1);
}

TEST_F(MapManagerStructuresTest, TheRingSearchSkipsCellsNearTilesAndRevealedObjects) {
  CoveredGround(6);
  testing::MakeTile({0, 0});
  std::vector<HexCell> cells;
  map->CollectFreeRingCells({0, 0}, 2, cells);
  EXPECT_TRUE(cells.empty());  // every ring cell has the tile within two steps
  map->CollectFreeRingCells({0, 0}, 3, cells);
  // The ring three steps out has 6 * 3 = 18 cells, and each is just far enough from the tile.
  EXPECT_EQ(cells.size(), 18u);
  cells.clear();
  HexGridRegistry::ClearCell({3, 0}, false);  // revealed ground no longer counts as free
  StepFrames(1);
  map->CollectFreeRingCells({0, 0}, 3, cells);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), HexCell{3, 0}), 0);
}

TEST_F(MapManagerStructuresTest, AComplexNearATileComesAtTheRingStartOnAnExpandingMapOnly) {
  HexTile* tile = testing::MakeTile({0, 0});
  map->PlaceComplexNear(*tile);
  // On a map that doesn't expand the call does nothing. The same call is repeated below with just
  // the flag changed.
  EXPECT_TRUE(LiveTiles(6).empty());
  map->expandingMap = true;
  map->PlaceComplexNear(*tile);
  const auto pieces = LiveTiles(6);
  ASSERT_EQ(pieces.size(), 6u);
  const auto centre = std::find_if(pieces.begin(), pieces.end(),
                                   [](HexTile* t) { return t->GetComponent<BoostBuilding>()->buildingType == 0; });
  EXPECT_EQ((*centre)->Cell().DistanceTo({0, 0}), map->complexRingStart);
}

}  // namespace
}  // namespace gamecore

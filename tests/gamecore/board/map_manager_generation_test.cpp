// MapManager growth of an expanding map: cells opened one per frame around placed tiles, the
// weighted tables gated by the round, and the tile structures of new cells.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/board/board_object_prefabs.h"
#include "content/board/tile_prefabs.h"
#include "gamecore/combat/tile_power_kinds.h"
#include "gamecore/combat/tile_power_base.h"
#include "engine/core/prefab.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/board/map_manager_test_support.h"

namespace gamecore {
namespace {

using testing::MapManagerFixture;

// Grows a map through ExpandAround and PopulateCell and counts the markers, objects and tiles that
// appear. SetUp turns all entry weights to 0, so a cell gets plain ground unless a test gives an
// entry weight again. ExpandAround needs frames to do its work, so those tests step first and
// count afterwards, while PopulateCell has its effect by the time it returns. The round and the
// play mode are read from the shared record, which tests set before they populate a cell.
class MapManagerGrowthTest : public MapManagerFixture {
 protected:
  void SetUp() override {
    MapManagerFixture::SetUp();
    for (auto& entry : map->objectEntries) entry.weight = 0;
    for (auto& entry : map->tileEntries) entry.weight = 0;
    map->halfSize = 3;
    map->expandingMap = true;
  }
  MapManager::TileList Placed(HexCell cell) {
    HexTile* tile = testing::MakeTile(cell);
    tile->SetActive(true);
    return {engine::Ref<HexTile>(tile)};
  }
};

TEST_F(MapManagerGrowthTest, OneTileOpensTheCellsFourStepsAroundItOnePerFrame) {
  map->ExpandAround(Placed({0, 0}));
  std::vector<int> counts;
  // Sixty cells at one per frame need at least 60 frames; the other ten leave room for a late
  // start and show that growth stops.
  for (int frame = 0; frame < 70; ++frame) {
    StepFrames(1);
    counts.push_back(static_cast<int>(MarkerCells().size()));
  }
  for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1) << "frame " << i;
  // Rings one to four steps out hold 6, 12, 18 and 24 cells, 60 together; the tile's own cell is
  // not among them.
  EXPECT_EQ(counts.back(), 60);
  for (HexCell c : HexTile::CellsWithinOf({0, 0}, 4, false)) {
    EXPECT_TRUE(HasMarker(c));
    EXPECT_EQ(HexGridRegistry::ObjectAt(c)->kind, 0);
  }
  EXPECT_FALSE(HasMarker({0, 0}));
  EXPECT_EQ((std::vector<int>{map->minX, map->maxX, map->minY, map->maxY}), (std::vector<int>{-4, 4, -4, 4}));
}

TEST_F(MapManagerGrowthTest, CoveredOrFilledCellsAreSkipped) {
  PutObject({1, 0}, 0);
  // This cell gets a marker but no object, the opposite case to (1, 0), which has an object but no
  // marker.
  map->ExtendBounds({-1, 0});
  const auto before = HexGridRegistry::MarkerAt({-1, 0});
  map->ExpandAround(Placed({0, 0}));
  StepFrames(70);
  EXPECT_FALSE(HasMarker({1, 0}));  // held an object already
  EXPECT_EQ(HexGridRegistry::MarkerAt({-1, 0}), before);
  // One less than the full 60: (1, 0) is passed over, while (-1, 0) still counts through the
  // marker it already had.
  EXPECT_EQ(MarkerCells().size(), 59u);
}

TEST_F(MapManagerGrowthTest, WithoutAnExpandingMapNothingGrows) {
  map->expandingMap = false;
  map->ExpandAround(Placed({0, 0}));
  StepFrames(10);
  EXPECT_TRUE(MarkerCells().empty());
  EXPECT_EQ(LiveObjectCount(), 0);
}

TEST_F(MapManagerGrowthTest, AtRound12AKind7EntryOneToThreeGivesThreeOrFourPieces) {
  Record().rounds = 12;
  map->tileEntries = {map->tileEntries[0]};
  map->tileEntries[0].minCount = 1;
  map->tileEntries[0].maxCount = 3;
  // Heavy enough that each of the twelve cells gets a structure; a cell without one would put a 0
  // into the set of sizes.
  map->tileEntries[0].weight = 1000;
  std::set<std::size_t> sizes;
  for (int i = 0; i < 12; ++i) {
    // Twenty columns between cells keep the structures apart, so they don't get in each other's
    // way.
    const int x = i * 20;
    const std::size_t before = LiveTiles(7).size();
    map->PopulateCell(x, 0);
    sizes.insert(LiveTiles(7).size() - before);
  }
  // The entry's own range of 1 to 3 is shifted by the round. Both sizes have to turn up, so twelve
  // equal draws would fail as well.
  EXPECT_EQ(sizes, (std::set<std::size_t>{3, 4}));
}

TEST_F(MapManagerGrowthTest, EntriesAboveTheRoundAreNeverDrawn) {
  Record().rounds = 4;
  map->objectEntries[0].weight = 1000;
  map->objectEntries[0].minRound = 5;
  map->tileEntries[0].weight = 1000;
  map->tileEntries[0].minRound = 5;
  for (int i = 0; i < 30; ++i) map->PopulateCell(i * 3, 10);
  // A closed entry doesn't leave the cell bare: the plain object of kind 0 takes its place.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(HexGridRegistry::ObjectAt({i * 3, 10})->kind, 0);
  EXPECT_TRUE(LiveTiles().empty());
  // A minRound of 5 is open from round 5 on, not only after it.
  Record().rounds = 5;
  map->PopulateCell(0, -10);
  EXPECT_NE(HexGridRegistry::ObjectAt({0, -10})->kind, 0);
}

TEST_F(MapManagerGrowthTest, ACellWithANonPlainObjectGetsNoStructure) {
  map->objectEntries[0].weight = 1000;  // thickets
  map->tileEntries[0].weight = 1000;
  // Both tables have a heavy entry, but the object is settled first and a kind other than 0 rules
  // the tile structure out.
  for (int i = 0; i < 10; ++i) map->PopulateCell(i * 20, 0);
  EXPECT_TRUE(LiveTiles().empty());
}

// A power the level's play mode 1 refuses.
using RefusedPower = TilePowerKind2;

TEST_F(MapManagerGrowthTest, PowerTilesOfKindsTheLevelRefusesAreLeftOut) {
  const engine::PrefabRef refused = engine::PrefabRegistry::Register("Test/RefusedPowerTile", [] {
    engine::GameObject* root = content::BuildTileObject("RefusedPowerTile", content::TilePrefabSpec{8, {2, 2, 2, 2, 2, 2}});
    root->AddComponent<RefusedPower>();
    return content::FinishTilePrefab(root, "RefusedPowerTile");
  });
  TilePrefabEntry first = map->tileEntries[1];
  first.prefab = refused;
  // The refused prefab comes first and is the one placed in play mode 0, so a 14 in play mode 1
  // shows that it was really left out.
  map->tileEntries = {first, map->tileEntries[1]};  // then the kind-14 power tile
  for (auto& entry : map->tileEntries) {
    entry.weight = 1000;
    // A structure of one tile stands on the populated cell itself, which is where powerAt looks.
    entry.minCount = entry.maxCount = 1;
    entry.minRound = 0;
  }
  auto powerAt = [](HexCell cell) {
    const HexTile* tile = HexGridRegistry::TileAt(cell).Get();
    const auto* power = tile != nullptr ? tile->GetComponent<TilePowerBase>() : nullptr;
    // A missing tile and a tile without a power both give -1, which matches neither expected kind.
    return power != nullptr ? power->GetKind() : -1;
  };
  Record().layout.playMode = 1;
  map->PopulateCell(0, 0);
  EXPECT_EQ(powerAt({0, 0}), 14);
  Record().layout.playMode = 0;
  map->PopulateCell(20, 0);
  EXPECT_EQ(powerAt({20, 0}), 2);
}

}  // namespace
}  // namespace gamecore

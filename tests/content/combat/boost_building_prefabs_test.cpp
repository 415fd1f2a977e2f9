// The boost building pieces of a level made of the game's content: a complex of the six types,
// their looks, feature and marker; a saved piece comes back as its own type; firing one on a
// connector path plays the boost clip, releases its hunted creatures with the building's
// notice and consumes the rest of the complex silently.
#include "content/combat/boost_building_prefabs.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/combat/combat_assets.h"
#include "engine/physics/collider.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/hunted_creature.h"
#include "tests/content/combat/combat_level_fixture.h"

namespace content {
namespace {

using gamecore::BoostBuilding;
using gamecore::HexCell;

class BoostBuildingPrefabsTest : public testing::CombatLevelTest {
 protected:
  void SetUp() override {
    CombatLevelTest::SetUp();
    BoostBuilding::ResetGlobalMultiplier();
  }

  // The buildings of the complex map places around the cell, by type.
  std::vector<BoostBuilding*> Complex(HexCell centre) {
    map->PlaceCompoundStructure(centre);
    StepFrames(3);
    std::vector<BoostBuilding*> byType(kBuildingPieceCount, nullptr);
    for (const auto& ref : BoostBuilding::AllBuildings()) {
      BoostBuilding* building = ref.Get();
      if (building == nullptr) continue;
      EXPECT_EQ(byType[static_cast<std::size_t>(building->buildingType)], nullptr);
      byType[static_cast<std::size_t>(building->buildingType)] = building;
    }
    return byType;
  }
};

TEST_F(BoostBuildingPrefabsTest, AComplexHoldsOneBuildingOfEachTypeWithItsFeatureLooksAndMarker) {
  const std::vector<BoostBuilding*> buildings = Complex({60, 0});
  for (int type = 0; type < kBuildingPieceCount; ++type) {
    SCOPED_TRACE(type);
    const BoostBuilding* building = buildings[static_cast<std::size_t>(type)];
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetComponent<gamecore::HexTile>()->kind, 6);
    EXPECT_EQ(building->level, 0);
    EXPECT_EQ(building->BonusPercent(), 20);
    EXPECT_EQ(building->killMessageKey, kBuildingKillMessageKey);
    EXPECT_NE(building->GetComponent<engine::Collider>(), nullptr);  // the popup's hover
    const auto* feature = building->GetComponent<gamecore::TileFeature>();
    ASSERT_NE(feature, nullptr);
    EXPECT_FLOAT_EQ(feature->hitPointFactor, 1000.0f);  // the price of level 0
    EXPECT_TRUE(building->unfiredObjects[0]->ActiveSelf());
    EXPECT_FALSE(building->firedObjects[0]->ActiveSelf());
    // Goal type 0: the marker floats above the unfired building.
    const engine::GameObject* marker = building->unfiredMarker.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Name(), "UnfiredMarker");
    EXPECT_EQ(marker->GetTransform().LocalPosition().y, BoostBuilding::kMarkerHeight);
  }
}

TEST_F(BoostBuildingPrefabsTest, ASavedPieceComesBackAsItsOwnType) {
  gamecore::BoardContent content;
  for (int type = 0; type < kBuildingPieceCount; ++type) {
    gamecore::TileSaveRecord record = Building(type, {10 * type, 5}, 2);
    record.building.killMessageKey = kBuildingKillMessageKey;
    content.tiles.push_back(record);
  }
  Load(content);
  for (int type = 0; type < kBuildingPieceCount; ++type) {
    SCOPED_TRACE(type);
    const auto* building = TileAt({10 * type, 5})->GetComponent<BoostBuilding>();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->CaptureState(), (gamecore::BoostBuildingState{false, 40, type, kBuildingKillMessageKey, 2}));
  }
}

TEST_F(BoostBuildingPrefabsTest, FiringReleasesItsHuntedCreaturesAndConsumesTheRestOfTheComplex) {
  const std::vector<BoostBuilding*> buildings = Complex({60, 0});
  BoostBuilding* centre = buildings[0];
  auto* tile = centre->GetComponent<gamecore::HexTile>();
  tile->SetActive(true);
  // Its tile lies on a connector path (the committed list holds the path's tiles, here through
  // a neighbouring piece, long enough that the released creature is still walking it below).
  tile->groups.committedGroup = {engine::Ref<gamecore::HexTile>(tile),
                                 engine::Ref<gamecore::HexTile>(buildings[1]->GetComponent<gamecore::HexTile>())};
  sfx->played.clear();
  // The open side of a complex turned by r is its first turned neighbour; any free neighbour
  // will do for the placed tile.
  HexCell free{};
  for (const HexCell& cell : gamecore::HexTile::NeighbourCellsOf(tile->Cell())) {
    if (TileAt(cell) == nullptr) free = cell;
  }
  Place(free);

  EXPECT_EQ(sfx->played, std::vector<gamecore::AudioClipRef>{kBoostFireClip});
  for (const BoostBuilding* building : buildings) {
    EXPECT_TRUE(building->HasFired());
    EXPECT_EQ(building->unfiredMarker.Get(), nullptr);
    EXPECT_FALSE(building->unfiredObjects[0]->ActiveSelf());
    EXPECT_TRUE(building->firedObjects[0]->ActiveSelf());
  }
  EXPECT_FLOAT_EQ(BoostBuilding::AttackMultiplier(), 1.2f);  // one boost, not six

  StepFrames(8);
  std::vector<const gamecore::HuntedCreature*> released;
  for (const auto& ref : session->trackedCreatures) {
    if (const auto* hunted = dynamic_cast<const gamecore::HuntedCreature*>(ref.Get())) released.push_back(hunted);
  }
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0]->noticeKey, kBuildingKillMessageKey);
  EXPECT_DOUBLE_EQ(released[0]->maxHitPoints, 1000.0);
}

}  // namespace
}  // namespace content

// BoostBuilding: prices, percent and decay, the trigger on a connector path, firing and the
// silent consumption of connected buildings, inert buildings, and the saved state.
#include "gamecore/combat/boost_building.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamecore/board/tile_feature.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/combat/combat_fixture.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore {
namespace {

// The same kind on all six edges. The tests don't build connector paths from edges; they write the
// tile's committedGroup directly.
constexpr testing::EdgeKinds kPlain{2, 2, 2, 2, 2, 2};

class BoostBuildingTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    sfx = engine::GameObject::Create("Sfx")->AddComponent<testing::FakeSfxPool>();
    engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>()->boostBuilding = "boost";
    // The multiplier is static and outlives a test's scene, so a boost fired in one test would
    // otherwise carry into the next.
    BoostBuilding::ResetGlobalMultiplier();
  }

  // A kind-6 tile at the cell with a building of the level; onPath gives it a connector path.
  BoostBuilding* Building(HexCell cell, int level, bool onPath = true) {
    HexTile* tile = testing::MakeEdgedTile(cell, kPlain, true, 0.0f, "Building");
    tile->kind = 6;
    // A group holding just the tile itself is enough to count as a connector path.
    if (onPath) tile->groups.committedGroup = {engine::Ref<HexTile>(tile)};
    auto* building = tile->GetGameObject().AddComponent<BoostBuilding>();
    building->level = level;
    // The percent follows from the level, so it has to be worked out again once the level is set:
    // level 1 gives 30 and level 2 gives 40.
    building->UpdateBonusPercent();
    return building;
  }

  // Buildings listen for the placement event, which is raised here by hand after the tile exists
  // at its cell.
  void Place(HexCell cell) {
    HexTile* tile = testing::MakeEdgedTile(cell, kPlain, true, 0.0f, "Placed");
    GameplayEventHub::TilePlaced().Raise(tile);
  }

  void Rounds(int n) {
    for (int i = 0; i < n; ++i) SessionController::RoundAdvanced().Raise();
  }

  testing::FakeSfxPool* sfx = nullptr;
};

TEST_F(BoostBuildingTest, PricesOfTheLevelsPlainAndHalved) {
  const std::vector<int> plain{1000, 3000, 6000, 12000, 24000, 42000, 66000, 96000};
  // Halved prices are not simply half the plain ones. From level 3 on, each is half the sum of the
  // previous halved price and the plain step: (3000 + 6000) / 2 = 4500, then (4500 + 12000) / 2 =
  // 8250. Fractions are dropped, so 18562.5 becomes 18562.
  const std::vector<int> halved{500, 1500, 3000, 4500, 8250, 13125, 18562, 24281};
  for (int level = 0; level < 8; ++level) {
    EXPECT_EQ(BoostBuilding::PriceOfLevel(level), plain[static_cast<std::size_t>(level)]) << level;
    EXPECT_EQ(BoostBuilding::PriceOfLevel(level, true), halved[static_cast<std::size_t>(level)]) << level;
  }
  // Without the flag argument the current level's record decides, and an id that merely begins
  // with the prefix is enough.
  Record().layout.levelId = std::string(BoostBuilding::kHalfPriceLevelPrefix) + "-2";
  EXPECT_EQ(BoostBuilding::PriceOfLevel(3), 4500);
  // Saturating, not overflowing, and quick at the extremes.
  EXPECT_EQ(BoostBuilding::PriceOfLevel(2000, false), 2147483647);
  EXPECT_EQ(BoostBuilding::PriceOfLevel(2147483647, false), 2147483647);
  EXPECT_EQ(BoostBuilding::PriceOfLevel(2147483647, true), 2147483647);
  // The expected warning has to be announced before the call that logs it. A negative level is
  // then priced as level 0.
  ExpectLog(engine::LogType::Warning, "below 0");
  EXPECT_EQ(BoostBuilding::PriceOfLevel(-1, false), 1000);
}

TEST_F(BoostBuildingTest, PercentDecaysOneARoundDownToTheFloorOnly) {
  BoostBuilding* building = Building({0, 0}, 2);
  EXPECT_EQ(building->BonusPercent(), 40);
  Rounds(30);
  // 40 less one for each of the 30 rounds lands exactly on the floor of 10, and the next three
  // rounds leave it there.
  EXPECT_EQ(building->BonusPercent(), 10);
  Rounds(3);
  EXPECT_EQ(building->BonusPercent(), 10);
  // A restored percent below the floor stays there.
  building->RestoreState({false, 5, 0, "", 2});
  Rounds(3);
  EXPECT_EQ(building->BonusPercent(), 5);
  // The bonus flag gives 20 whatever the level, but not in the editor.
  Record().layout.shape.expandingMap = true;
  building->UpdateBonusPercent();
  EXPECT_EQ(building->BonusPercent(), 20);
  session->editing = true;
  building->UpdateBonusPercent();
  EXPECT_EQ(building->BonusPercent(), 40);
  // At the largest level the percent stops at the largest int and does not wrap to a negative
  // value.
  building->level = 2147483647;
  building->UpdateBonusPercent();
  EXPECT_EQ(building->BonusPercent(), 2147483647);
}

TEST_F(BoostBuildingTest, FiringBoostsTheHostsAndTheMultiplierThenConsumesSameLevelNeighbours) {
  HexTile* hostTile = testing::MakeEdgedTile({10, 10}, kPlain, true);
  AttackerBase* attacker = MakeAttacker();
  attacker->GetOwner()->GetGameObject().SetParent(&hostTile->GetGameObject());
  attacker->damage = 10.0;
  // Read before the placement, because firing multiplies the attacker's range and damage in place.
  const float range = attacker->range;
  BoostBuilding* first = Building({0, 0}, 1);
  // Unlike the 30 of the other level-1 buildings, so the multiplier shows whose percent was used.
  first->percent = 40;
  BoostBuilding* second = Building({1, 0}, 1);
  // Not next to the first building: it can be consumed only through the second, so the chain has
  // to be followed beyond direct neighbours.
  BoostBuilding* third = Building({2, 0}, 1);
  // A level-2 neighbour, held off its connector path until the second firing.
  BoostBuilding* other = Building({1, 1}, 2, false);
  // Touches only the first building, which fires and then consumes the other two.
  Place({-1, 0});
  EXPECT_TRUE(first->HasFired());
  EXPECT_TRUE(second->HasFired());
  EXPECT_TRUE(third->HasFired());
  EXPECT_FALSE(other->HasFired());
  // One sound for three fired buildings. The multiplier agrees: had the consumed ones boosted too,
  // it would be 1.4 x 1.3 x 1.3.
  EXPECT_EQ(sfx->played, std::vector<AudioClipRef>{"boost"});
  EXPECT_FLOAT_EQ(BoostBuilding::AttackMultiplier(), 1.4f);
  // The multiplier is a float, so the expected value widens 1.4f; a double 1.4 differs by more
  // than this comparison allows.
  EXPECT_DOUBLE_EQ(attacker->damage, 10.0 * static_cast<double>(1.4f));
  EXPECT_FLOAT_EQ(attacker->range, range * 1.4f);
  // Fired buildings hear no more placements or rounds.
  Rounds(2);
  EXPECT_EQ(second->BonusPercent(), 30);
  other->percent = 30;
  HexTile* otherTile = other->GetComponent<HexTile>();
  otherTile->groups.committedGroup = {engine::Ref<HexTile>(otherTile)};
  Place({1, 2});
  EXPECT_TRUE(other->HasFired());
  // A second firing compounds with the first: 1.4 x 1.3 = 1.82, not 1 + 0.4 + 0.3 = 1.7.
  EXPECT_FLOAT_EQ(BoostBuilding::AttackMultiplier(), 1.4f * 1.3f);
  EXPECT_NEAR(BoostBuilding::AttackMultiplier(), 1.82f, 1e-5f);
  EXPECT_EQ(sfx->played.size(), 2u);
}

TEST_F(BoostBuildingTest, OffAConnectorPathOrInertNothingFires) {
  BoostBuilding* loose = Building({0, 0}, 1, false);
  Place({-1, 0});
  Place({1, 0});
  EXPECT_FALSE(loose->HasFired());
  BoostBuilding* inert = Building({5, 5}, 1);
  inert->inert = true;
  inert->percent = 50;
  Place({6, 5});
  // An inert building still becomes fired when a tile is placed beside it, but it makes no sound,
  // and its 50 percent never reaches the multiplier.
  EXPECT_TRUE(inert->HasFired());
  EXPECT_TRUE(sfx->played.empty());
  EXPECT_FLOAT_EQ(BoostBuilding::AttackMultiplier(), 1.0f);
}

TEST_F(BoostBuildingTest, TheSavedStateSurvivesJsonAndTheTypeStaysThePrefabs) {
  BoostBuilding* building = Building({0, 0}, 3);
  building->buildingType = 2;
  const BoostBuildingState saved{true, 35, 4, "notice.tower", 5};
  const std::string text = engine::JsonUtility::ToJson(saved);
  EXPECT_EQ(engine::JsonUtility::ToJson(engine::JsonUtility::FromJson<BoostBuildingState>(text)), text);
  building->RestoreState(engine::JsonUtility::FromJson<BoostBuildingState>(text));
  EXPECT_TRUE(building->HasFired());
  // Everything comes back from the saved state except the type: the saved 4 is ignored and the
  // building's own 2 is captured again.
  EXPECT_EQ(building->CaptureState(), (BoostBuildingState{true, 35, 2, "notice.tower", 5}));
}

}  // namespace
}  // namespace gamecore

// TileRewards: which kinds a tile can offer, grants, step ranges and the capture.
#include "gamecore/economy/tile_rewards.h"

#include <gtest/gtest.h>

#include "gamecore/economy/unlockable_factory.h"
#include "tests/gamecore/economy/goal_test_support.h"

namespace gamecore {
namespace {

// Checks what a TileRewards component can offer, what it has been granted and what its capture
// holds. An offer depends on two sources: the kinds unlocked in the shared tracker and the kinds
// granted to this tile. A grant normally rules out a second offer of the same kind, while kinds 9
// and 11 need an earlier grant of 8 and 10.
class TileRewardsTest : public testing::GoalTest {
 protected:
  void SetUp() override {
    GoalTest::SetUp();
    rewards = engine::GameObject::Create("Tile")->AddComponent<TileRewards>();
  }
  void GrantKinds(std::initializer_list<int> kinds) {
    // Grants bypass CanOffer, so a test can grant a kind that is still locked.
    for (int kind : kinds) rewards->AddGranted(UnlockableFactory::Create(kind));
  }
  TileRewards* rewards = nullptr;
};

TEST_F(TileRewardsTest, CanOfferTable) {
  struct Row {
    int kind;
    std::vector<int> unlocked;
    std::vector<int> granted;
    bool offered;
  };
  const std::vector<Row> rows = {
      {12, {}, {}, true},          // 12: always
      {12, {12}, {12, 12}, true},  // 12: again after being granted
      {13, {}, {}, true},          // 13 is always unlocked
      {13, {}, {13}, false},
      {1, {}, {}, false},          // locked
      {1, {1}, {}, true},
      {1, {1}, {1}, false},        // granted already
      {9, {9}, {}, false},         // 9 needs 8 granted
      {9, {9}, {8}, true},
      {11, {11}, {}, false},       // 11 needs 10 granted
      {11, {11}, {10}, true},
      {11, {}, {10}, false},
  };
  // Both lists are replaced for every row, so no row depends on the one before.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    tracker->UnlockedKinds.assign(row.unlocked.begin(), row.unlocked.end());
    rewards->granted.clear();
    for (int kind : row.granted) GrantKinds({kind});
    EXPECT_EQ(rewards->CanOffer(row.kind), row.offered);
  }
}

TEST_F(TileRewardsTest, OffersStepRangesAndCapture) {
  rewards->offered = {1, 8, 13};
  rewards->stepRanges = {{6, 7, 10}, {4, 3, 5}, {6, 1, 2}};
  EXPECT_TRUE(rewards->AnyOfferAvailable());  // 13
  GrantKinds({13, 8});
  EXPECT_FALSE(rewards->AnyOfferAvailable());
  EXPECT_TRUE(rewards->HasGranted(8));
  EXPECT_FALSE(rewards->HasGranted(1));
  EXPECT_EQ(rewards->GrantedCount(), 2);
  // The types keep their order and their duplicates, whereas a lookup by type stops at the first
  // match and gives a default range when there is none.
  EXPECT_EQ(rewards->StepRangeTypes(), (std::vector<std::int32_t>{6, 4, 6}));
  EXPECT_EQ(rewards->FindStepRange(6), (StepRange{6, 7, 10}));  // the first of the type
  EXPECT_EQ(rewards->FindStepRange(9), StepRange{});
  const TileRewardsRecord record = TileRewards::Capture(*rewards);
  EXPECT_EQ(record.offered, rewards->offered);
  // The capture stores grants as kind numbers in the order they were given.
  EXPECT_EQ(record.granted, (std::vector<std::int32_t>{13, 8}));
  EXPECT_EQ(record.stepRanges, rewards->stepRanges);
  rewards->ClearGranted();
  EXPECT_EQ(rewards->GrantedCount(), 0);
}

}  // namespace
}  // namespace gamecore

// ScoringGroup: levels from the member count, the payout once a kind-6 side is reached, merges,
// the busy board, the silent modes and the upgrade-point pool.
#include "gamecore/economy/scoring_group.h"

#include <gtest/gtest.h>

#include <string>

#include "gamecore/board/map_manager.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::EdgeOf;
using gamecore::testing::LinkSameKinds;
using gamecore::testing::MakeEdgedTile;

constexpr int W = 0, E = 3;

class SpendingHost : public UpgradeHost {
 public:
  std::int32_t spent = 0;
  std::int32_t SpentPoints() const override { return spent; }
};

class ScoringGroupTest : public gamecore::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    MakeSounds();
    hub->groupLevelRaised = "levelUp";
    ScoreLedger::Reset();
    levelUps = GameplayEventHub::GroupLevelRaised().Subscribe(engine::Event<>::Listener::Lambda([this] { ++raised; }));
  }
  void TearDown() override {
    levelUps = {};
    MapManager::SetBusy(false);
    EconomyTest::TearDown();
  }

  // A tile at column x whose west and east sides are kind 5 (or the given kinds), joined to its
  // neighbours' networks.
  HexTile* Place(int x, int west = 5, int east = 5) {
    HexTile* tile = MakeEdgedTile({x, 0}, {west, 2, 2, east, 2, 2}, true, 0.0f, "T" + std::to_string(x));
    LinkSameKinds(tile);
    EdgeOf(tile, west == 2 ? E : W)->RefreshNetworks(false);
    return tile;
  }
  // Tiles at columns from..to-1, two members each.
  void Row(int from, int to) {
    for (int x = from; x < to; ++x) Place(x);
  }
  static std::shared_ptr<ScoringGroup> GroupAt(HexTile* tile) { return static_cast<Kind5Edge*>(EdgeOf(tile, W))->group; }
  static std::int32_t Paid() { return ScoreLedger::Instance().NetworkLevels; }
  int LevelUpSounds() const {
    int n = 0;
    for (const auto& clip : sounds->Played()) n += clip == "levelUp" ? 1 : 0;
    return n;
  }

  engine::Subscription levelUps;
  int raised = 0;
};

TEST_F(ScoringGroupTest, LevelWithoutKind6IsCelebratedButPaidAtTheFirstJoinAfterReachingOne) {
  Row(0, 4);
  HexTile* last = Place(4);  // 10 members
  const auto group = GroupAt(last);
  EXPECT_EQ(group->level, 1);
  EXPECT_EQ(Paid(), 0);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(LevelUpSounds(), 1);

  Place(-1, 2, 6);  // the network now holds a kind-6 side; no new member joined
  EXPECT_EQ(Paid(), 0);
  Place(5, 5, 2);
  EXPECT_EQ(GroupAt(last)->awardedLevels, 1);
  EXPECT_EQ(Paid(), 1);
  EXPECT_EQ(ScoreLedger::GetNetworkLevelPoints(), 100);
}

TEST_F(ScoringGroupTest, TheTwentiethMemberPaysOneMoreLevelOnce) {
  Place(-1, 2, 6);
  Row(0, 9);  // 18 members
  EXPECT_EQ(Paid(), 1);
  HexTile* tile = Place(9);  // 20
  EXPECT_EQ(GroupAt(tile)->level, 2);
  EXPECT_EQ(Paid(), 2);
  Place(10, 5, 2);  // 21
  EXPECT_EQ(Paid(), 2);
}

TEST_F(ScoringGroupTest, AMergeKeepsTheLargerValuesAndPaysNothingTwice) {
  Place(-1, 2, 6);
  HexTile* a = Place(0);
  HexTile* b = Place(2, 5, 2);
  GroupAt(a)->level = 2;
  GroupAt(a)->awardedLevels = 2;
  GroupAt(b)->level = 1;
  GroupAt(b)->awardedLevels = 1;
  HexTile* joint = Place(1);  // five members together
  EXPECT_EQ(GroupAt(joint)->level, 2);
  EXPECT_EQ(GroupAt(joint)->awardedLevels, 2);
  EXPECT_EQ(Paid(), 0);
  EXPECT_EQ(ScoringGroup::All().size(), 1u);
}

TEST_F(ScoringGroupTest, ABusyBoardPaysNothingUntilTheNextJoinPaysEverything) {
  MapManager::SetBusy(true);
  Place(-1, 2, 6);
  Row(0, 10);  // 20 members
  EXPECT_EQ(Paid(), 0);
  MapManager::SetBusy(false);
  HexTile* tile = Place(10, 5, 2);
  EXPECT_EQ(Paid(), 2);
  EXPECT_EQ(GroupAt(tile)->awardedLevels, 2);
}

TEST_F(ScoringGroupTest, ReducedModeAndEditorRaiseTheLevelSilently) {
  struct Case {
    const char* name;
    int playMode;
    bool editing;
  };
  for (const Case c : {Case{"reduced deck", 1, false}, Case{"editor", 0, true}}) {
    SCOPED_TRACE(c.name);
    Layout().playMode = c.playMode;
    MakeSession()->editing = c.editing;
    sounds->played.clear();
    raised = 0;
    const int base = 20 * (c.editing ? 1 : 0);
    Row(base, base + 5);
    HexTile* tile = Place(base + 5, 5, 2);
    EXPECT_EQ(GroupAt(tile)->level, 1);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(LevelUpSounds(), 0);
    runtime().Destroy(&session->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(ScoringGroupTest, ThePoolIsTheActiveLevelsLessSpentPoints) {
  HexTile* a = Place(0, 5, 2);
  HexTile* b = Place(5, 5, 2);
  HexTile* idle = Place(10, 5, 2);
  GroupAt(a)->level = 3;
  GroupAt(b)->level = 2;
  GroupAt(idle)->level = 7;
  idle->SetActive(false);
  auto* host = engine::GameObject::Create("Host")->AddComponent<SpendingHost>();
  host->spent = 4;
  EXPECT_EQ(ScoringGroup::AvailableUpgradePoints(), 1);
  host->spent = 9;
  EXPECT_EQ(ScoringGroup::AvailableUpgradePoints(), -4);
}

}  // namespace
}  // namespace gamecore

// ScoringGroup: levels from the member count, the payout once a kind-6 side is reached, merges,
// the busy board, the silent modes and the upgrade-point pool.
#include "gamecore/economy/scoring_group.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamecore/board/hex_grid_registry.h"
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

// Builds rows of tiles whose kind-5 sides join into networks, and checks the level and the payment
// of the group behind each network. Every tenth member raises the level, but the ledger is paid
// only when a member joins while the network holds a kind-6 side and the board is not busy. A
// group keeps the levels already paid in awardedLevels, so later joins, merges and restores do not
// pay them twice. The last fixture rebuilds the whole board from recorded sides and relinks it,
// where the order of the restore steps matters.
constexpr int W = 0, E = 3;

class SpendingHost : public UpgradeHost {
 public:
  std::int32_t spent = 0;
  // The upgrade pool subtracts this value from the levels, so a test sets spent directly instead
  // of buying upgrades.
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
    // Assigning an empty subscription ends the old one, whose listener holds this fixture. The
    // busy flag is static and would otherwise carry over into the next test.
    levelUps = {};
    MapManager::SetBusy(false);
    EconomyTest::TearDown();
  }

  // A tile at column x whose west and east sides are kind 5 (or the given kinds), joined to its
  // neighbours' networks.
  HexTile* Place(int x, int west = 5, int east = 5) {
    HexTile* tile = MakeEdgedTile({x, 0}, {west, 2, 2, east, 2, 2}, true, 0.0f, "T" + std::to_string(x));
    LinkSameKinds(tile);
    // The refresh must start from a side that belongs to a network. Kind 2 does not, so a tile
    // with a plain west side starts from its east side.
    EdgeOf(tile, west == 2 ? E : W)->RefreshNetworks(false);
    return tile;
  }
  // Tiles at columns from..to-1, two members each.
  void Row(int from, int to) {
    for (int x = from; x < to; ++x) Place(x);
  }
  // The cast is unchecked: the tile's west side must be kind 5, so the kind-6 end tile with its
  // plain west side must not be passed here.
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
  // Four tiles give 8 members and this one makes 10, the first level. Without a kind-6 side the
  // event and sound come, but no payment.
  HexTile* last = Place(4);  // 10 members
  const auto group = GroupAt(last);
  EXPECT_EQ(group->level, 1);
  EXPECT_EQ(Paid(), 0);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(LevelUpSounds(), 1);

  Place(-1, 2, 6);  // the network now holds a kind-6 side; no new member joined
  EXPECT_EQ(Paid(), 0);
  // The eleventh member triggers the payment that was still owed: one level, worth 100 points.
  Place(5, 5, 2);
  EXPECT_EQ(GroupAt(last)->awardedLevels, 1);
  EXPECT_EQ(Paid(), 1);
  EXPECT_EQ(ScoreLedger::GetNetworkLevelPoints(), 100);
}

TEST_F(ScoringGroupTest, TheTwentiethMemberPaysOneMoreLevelOnce) {
  Place(-1, 2, 6);
  Row(0, 9);  // 18 members
  EXPECT_EQ(Paid(), 1);
  // Members 19 and 20 bring the second level; member 21 below finds both levels paid and adds
  // nothing.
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
  // The levels are set by hand, far above what three members would earn, so that the merge has
  // values to choose from.
  GroupAt(a)->level = 2;
  GroupAt(a)->awardedLevels = 2;
  GroupAt(b)->level = 1;
  GroupAt(b)->awardedLevels = 1;
  // The five members alone would give level 0, yet the joined group keeps the larger level 2 and
  // the larger award 2. As nothing is owed beyond the award, the ledger stays at 0.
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
  // Clearing the flag pays nothing by itself; the next join, member 21, pays both levels at once.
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
    // The editor case starts at column 20, so its tiles cannot join the row left in columns 0 to
    // 5.
    const int base = 20 * (c.editing ? 1 : 0);
    Row(base, base + 5);
    // Five full tiles and this half one give 11 members, enough for level 1.
    HexTile* tile = Place(base + 5, 5, 2);
    EXPECT_EQ(GroupAt(tile)->level, 1);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(LevelUpSounds(), 0);
    runtime().Destroy(&session->GetGameObject());
    // The step lets the destruction take effect before the next case makes its own session.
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
  // The inactive tile's 7 levels must not count: 3 + 2 - 4 = 1. With 9 points spent the result is
  // -4, so the pool is not held at zero.
  idle->SetActive(false);
  auto* host = engine::GameObject::Create("Host")->AddComponent<SpendingHost>();
  host->spent = 4;
  EXPECT_EQ(ScoringGroup::AvailableUpgradePoints(), 1);
  host->spent = 9;
  EXPECT_EQ(ScoringGroup::AvailableUpgradePoints(), -4);
}

// An undo or resume: the board is destroyed and rebuilt from the same sides (every kind-5 side
// starts in a group of its own), the ledger gets its saved counters back, the saved group levels
// go to their members' groups, and the networks are linked again side by side.
class ScoringGroupRestoreTest : public ScoringGroupTest {
 protected:
  struct Laid {
    int x, west, east;
  };
  HexTile* Build(const Laid& laid) {
    HexTile* tile = MakeEdgedTile({laid.x, 0}, {laid.west, 2, 2, laid.east, 2, 2}, true, 0.0f, "T" + std::to_string(laid.x));
    // Unlike Place, this leaves the networks unrefreshed, because Restore needs every tile on the
    // board before it relinks them.
    LinkSameKinds(tile);
    return tile;
  }
  void PlaceLaid(const Laid& laid) {
    laidTiles.push_back(laid);
    Place(laid.x, laid.west, laid.east);
  }
  void Restore(const std::optional<std::vector<ScoringGroupRecord>>& records) {
    const ScoreLedgerSnapshot saved = ScoreLedger::Capture();
    // The loop works on a copy of the tile list, since destroying tiles may change the registry's
    // own list.
    for (const auto& tile : std::vector<engine::Ref<HexTile>>(HexGridRegistry::GetTiles().begin(), HexGridRegistry::GetTiles().end())) {
      runtime().Destroy(&tile->GetGameObject());
    }
    // The old tiles must be gone before new ones take the same cells.
    StepFrames(1);
    ScoringGroup::Reset();
    ScoreLedger::Reset();
    std::vector<HexTile*> tiles;
    for (const Laid& laid : laidTiles) tiles.push_back(Build(laid));
    // The counters return before the relink, so a level paid from here on adds to them instead of
    // being overwritten. The saved group levels also have to be in place before the groups start
    // to merge.
    ScoreLedger::Restore(saved);
    ScoringGroup::RestoreLevels(records);
    for (HexTile* tile : tiles) {
      for (const auto& edge : tile->edges) edge->RefreshNetworks(false);
    }
    // This ends the special treatment of the relink; joins after it pay by the normal rules.
    ScoringGroup::EndRestoredRelink();
  }
  std::vector<Laid> laidTiles;
};

TEST_F(ScoringGroupRestoreTest, APaidGroupKeepsItsLevelsAfterTheRelinkAndItsNextMemberPaysNothing) {
  PlaceLaid({-1, 2, 6});
  for (int x = 0; x < 10; ++x) PlaceLaid({x, 5, 5});  // 20 members, level 2 paid
  ASSERT_EQ(Paid(), 2);
  const auto records = ScoringGroup::CaptureLevels();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, 2);
  EXPECT_EQ(records[0].awardedLevels, 2);
  // Both recorders are cleared so that the checks below see only what the rebuild causes.
  raised = 0;
  sounds->played.clear();

  Restore(records);
  EXPECT_EQ(Paid(), 2);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(LevelUpSounds(), 0);
  HexTile* next = Place(10, 5, 2);  // member 21
  EXPECT_EQ(Paid(), 2);
  EXPECT_EQ(GroupAt(next)->level, 2);
  EXPECT_EQ(GroupAt(next)->awardedLevels, 2);
}

TEST_F(ScoringGroupRestoreTest, AGroupConnectedAfterItLevelledIsStillOwedItsLevel) {
  for (int x = 0; x < 5; ++x) PlaceLaid({x, 5, 5});  // level 1, no kind-6 side yet
  PlaceLaid({-1, 2, 6});                              // connected; no member joined, nothing paid
  ASSERT_EQ(Paid(), 0);
  const auto records = ScoringGroup::CaptureLevels();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].awardedLevels, 0);

  Restore(records);
  // The record holds an award of 0 for a level that was reached, so the restore pays the missing
  // one. The next member must not pay it again.
  EXPECT_EQ(Paid(), 1);
  Place(5, 5, 2);
  EXPECT_EQ(Paid(), 1);
}

TEST_F(ScoringGroupRestoreTest, WithoutSavedLevelsAConnectedGroupCountsAsPaid) {
  PlaceLaid({-1, 2, 6});
  for (int x = 0; x < 10; ++x) PlaceLaid({x, 5, 5});
  ASSERT_EQ(Paid(), 2);

  Restore(std::nullopt);
  // Nothing tells which levels were paid, so the connected group's two levels count as settled and
  // the restored 2 does not become 4.
  EXPECT_EQ(Paid(), 2);
  HexTile* next = Place(10);  // members 21 and 22
  EXPECT_EQ(Paid(), 2);
  EXPECT_EQ(GroupAt(next)->awardedLevels, 2);
  // After the relink levels pay again.
  for (int x = 11; x < 15; ++x) next = Place(x);
  // Tiles 10 to 14 add ten members to the 20, and the thirtieth pays the third level.
  EXPECT_EQ(GroupAt(next)->level, 3);
  EXPECT_EQ(Paid(), 3);
}

}  // namespace
}  // namespace gamecore

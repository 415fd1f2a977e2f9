// ScoreLedger: placement scoring on small boards, the total, the lock, the leaderboard position
// and the snapshot.
#include "gamecore/economy/score_ledger.h"

#include <gtest/gtest.h>

#include <limits>

#include "content/economy/score_popup_prefabs.h"
#include "engine/core/runtime.h"
#include "engine/io/json_utility.h"
#include "gamecore/board/board_object_x1.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/economy/asset_registry.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore {
namespace {

using testing::EdgeKinds;
using testing::EdgeOf;
using testing::MakeEdgedTile;

// Drives ScoreLedger through its static calls: a test lays tiles and objects on the hex grid,
// scores a placement or adds to a counter, then reads back the points. The ledger and its events
// are shared by all tests, so the fixture resets the ledger and records the events in totals and
// sixSides. A derived fixture adds the HUD and checks the rank, bar and best marker that a total
// gives against a loaded list. Boards must be complete before ScorePlacement runs. The six
// constants index the sides, and side d faces side (d + 3) % 6 of the neighbour.
constexpr int W = 0, NW = 1, NE = 2, E = 3, SE = 4, SW = 5;
// Kind-2 sides match each other but add nothing to the network count, so boards of plain tiles
// test the side points alone.
constexpr EdgeKinds kPlain = {2, 2, 2, 2, 2, 2};
constexpr EdgeKinds kNetwork5 = {5, 5, 5, 5, 5, 5};

// The direction must be 0 to 5; at() throws on anything else instead of reading past the list.
HexCell Around(HexCell cell, int direction) {
  return HexTile::NeighbourCellsOf(cell).at(static_cast<std::size_t>(direction));
}

BoardObject* PutObject(HexCell cell, int kind) {
  BoardObject* object = testing::MakeBoardObject(kind);
  HexGridRegistry::SetObjectAt(cell, object);
  return object;
}

class ScoreLedgerTest : public testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The reset comes before the listeners are added, so a total it may send is not recorded.
    ScoreLedger::Reset();
    ScoreLedger::TotalChanged().Add(engine::Delegate<void(std::int32_t)>::Lambda([this](std::int32_t t) { totals.push_back(t); }));
    ScoreLedger::SixSidesClosed().Add(engine::Delegate<void()>::Lambda([this] { ++sixSides; }));
  }
  void TearDown() override {
    // The listeners hold this fixture while the events outlive it; one left behind would write
    // into a destroyed object at the next raise.
    ScoreLedger::TotalChanged().RemoveAllListeners();
    ScoreLedger::SixSidesClosed().RemoveAllListeners();
    EconomyTest::TearDown();
  }

  // The asset registry with the content's popup prefabs.
  void MakePopups() {
    auto* registry = engine::GameObject::Create("Assets")->AddComponent<AssetRegistry>();
    content::AssignScorePopupPrefabs(*registry);
  }

  // The live popups shown, by root name.
  static std::vector<engine::GameObject*> Shown(const std::string& name) {
    // Only active roots count, so a popup that is switched off or sits under a parent is not
    // found.
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* root : engine::Runtime::Current().Roots()) {
      if (root->Name() == name && root->ActiveSelf()) found.push_back(root);
    }
    return found;
  }

  std::vector<std::int32_t> totals;
  int sixSides = 0;
};

// --- placement scoring ---

TEST_F(ScoreLedgerTest, TwoMatchedSidesPayTenEachAndTwentyOnABonusCell) {
  struct Case {
    int cellKind;  // -1: no board object on the placed tile's cell
    std::int32_t points;
  };
  // Two matching sides at 10 each give 20. Kind 7 doubles them to 40; kind 0 and a cell without an
  // object do not.
  for (const Case c : {Case{0, 20}, Case{7, 40}, Case{-1, 20}}) {
    SCOPED_TRACE(c.cellKind);
    ScoreLedger::Reset();
    // Kinds -1, 0 and 7 land in columns 10, 20 and 90. The boards must not touch, because Reset
    // clears the ledger but leaves the earlier tiles on the grid.
    const HexCell at{10 * (c.cellKind + 2), 0};
    BoardObject* object = c.cellKind >= 0 ? PutObject(at, c.cellKind) : nullptr;
    engine::GameObject* effect = nullptr;
    if (object != nullptr && c.cellKind == 7) {
      effect = engine::GameObject::Create("Effect", &object->GetGameObject());
      object->effectObject = effect;
    }
    MakeEdgedTile(Around(at, W), kPlain);
    MakeEdgedTile(Around(at, E), kPlain);
    HexTile* placed = MakeEdgedTile(at, kPlain);
    ScoreLedger::ScorePlacement(*placed);
    EXPECT_EQ(ScoreLedger::GetPlacementPoints(), c.points);
    EXPECT_EQ(ScoreLedger::GetTotal(), c.points);
    if (effect != nullptr) {
      EXPECT_TRUE(effect->ActiveSelf());
    }
  }
  EXPECT_EQ(sixSides, 0);
}

// N at the centre; the tile is placed west of it. N matches the tile and three plain fillers;
// its two kind-4 sides face kind-5 fillers, which close it without matching.
struct ClosedNeighbourBoard {
  HexTile* placed = nullptr;
  explicit ClosedNeighbourBoard(HexCell centre) {
    MakeEdgedTile(centre, EdgeKinds{2, 4, 2, 2, 2, 4});
    for (int d : {NE, E, SE}) MakeEdgedTile(Around(centre, d), kPlain);
    // These two fillers also border the placed tile, where kind 5 faces its kind 2, so that tile
    // keeps one matching side: the one towards N.
    for (int d : {NW, SW}) MakeEdgedTile(Around(centre, d), kNetwork5);
    placed = MakeEdgedTile(Around(centre, W), kPlain);
  }
};

TEST_F(ScoreLedgerTest, ANeighbourClosedWithFourMatchingSidesPaysItsBonusIntoThePlacement) {
  const HexCell centre{0, 0};
  ClosedNeighbourBoard board(centre);
  ScoreLedger::ScorePlacement(*board.placed);
  // 50 for the closed neighbour, 10 for the placed tile's one matching side.
  EXPECT_EQ(ScoreLedger::GetPlacementPoints(), 60);
  // Four matches close N but fall short of the six that raise the event.
  EXPECT_EQ(sixSides, 0);
}

TEST_F(ScoreLedgerTest, AClosedNeighbourOnABonusCellPaysDouble) {
  const HexCell centre{0, 0};
  PutObject(centre, 7);
  ClosedNeighbourBoard board(centre);
  ScoreLedger::ScorePlacement(*board.placed);
  // The bonus object lies on N's cell, so only N's 50 is doubled: 2 x 50 + 10 = 110.
  EXPECT_EQ(ScoreLedger::GetPlacementPoints(), 110);
}

TEST_F(ScoreLedgerTest, SixMatchedNeighboursPayTheSidesAndTheClosedTileOnce) {
  MakeSounds();
  const HexCell at{0, 0};
  for (int d = 0; d < 6; ++d) MakeEdgedTile(Around(at, d), kPlain);
  HexTile* placed = MakeEdgedTile(at, kPlain);
  ScoreLedger::ScorePlacement(*placed);
  // Six sides at 10 make 60 and the closed tile adds 100. Each tile of the ring touches only the
  // centre and two others of the ring, so none of them is closed and nothing more is paid.
  EXPECT_EQ(ScoreLedger::GetPlacementPoints(), 160);
  EXPECT_EQ(sixSides, 1);
  EXPECT_EQ(sounds->played, std::vector<AudioClipRef>{"sixSides"});
}

TEST_F(ScoreLedgerTest, AnObstacleWhoseSideTestIsTrueClosesAndMatchesTheSide) {
  const HexCell at{0, 0};
  // Directions 0 to 4 get tiles, which leaves SW for the obstacle.
  for (int d = 0; d < 5; ++d) MakeEdgedTile(Around(at, d), kPlain);
  auto* obstacle = engine::GameObject::Create("Obstacle")->AddComponent<BoardObjectX1>();
  HexGridRegistry::SetObjectAt(Around(at, SW), obstacle);
  HexTile* placed = MakeEdgedTile(at, kPlain);
  ScoreLedger::ScorePlacement(*placed);
  // The five tiles pay 10 each. The obstacle's side earns no 10 of its own but completes the six
  // matches, which are worth 100 and the event.
  EXPECT_EQ(ScoreLedger::GetPlacementPoints(), 50 + 100);
  EXPECT_EQ(sixSides, 1);

  // A plain object closes nothing: five sides, no closed tile.
  ScoreLedger::Reset();
  const HexCell other{20, 0};
  for (int d = 0; d < 5; ++d) MakeEdgedTile(Around(other, d), kPlain);
  PutObject(Around(other, SW), 0);
  ScoreLedger::ScorePlacement(*MakeEdgedTile(other, kPlain));
  EXPECT_EQ(ScoreLedger::GetPlacementPoints(), 50);
}

TEST_F(ScoreLedgerTest, AClosedNetworkTouchedTwiceCountsOnce) {
  const HexCell at{0, 0};
  // Each neighbour turns one kind-4 side to the placed tile, E from the west and SE from the
  // north-west. With the placed tile's own W and NW sides they form one network of four members
  // without an open end.
  HexTile* west = MakeEdgedTile(Around(at, W), EdgeKinds{2, 2, 2, 4, 2, 2});
  HexTile* northWest = MakeEdgedTile(Around(at, NW), EdgeKinds{2, 2, 2, 2, 4, 2});
  HexTile* placed = MakeEdgedTile(at, EdgeKinds{4, 4, 2, 2, 2, 2});
  for (HexTile* tile : {west, northWest, placed}) testing::LinkSameKinds(tile);
  // The sides must be linked first. One refresh from a single member is enough, as the count of
  // four confirms before any scoring.
  EdgeOf(placed, W)->RefreshNetworks(false);
  ASSERT_EQ(EdgeOf(placed, W)->GetNetworkMembers(4, false).size(), 4u);

  ScoreLedger::ScorePlacement(*placed);
  // Both kind-4 sides of the placed tile lead to the same network, so it pays 10 once. The two
  // matched sides add 20, which makes the total 30.
  EXPECT_EQ(ScoreLedger::GetNetworkCount(), 1);
  EXPECT_EQ(ScoreLedger::GetNetworkPoints(), 10);
  EXPECT_EQ(ScoreLedger::GetPlacementPoints(), 20);
  EXPECT_EQ(ScoreLedger::GetTotal(), 30);
}

TEST_F(ScoreLedgerTest, AnEdgeWithoutANetworkCountsEveryTimeAPlacementReachesIt) {
  // Kind 0 has no network: its empty member lists have no open end.
  HexTile* placed = MakeEdgedTile(HexCell{0, 0}, EdgeKinds{0, 2, 2, 2, 2, 2});
  // Each call counts the single kind-0 side again; the five kind-2 sides add nothing.
  ScoreLedger::ScorePlacement(*placed);
  ScoreLedger::ScorePlacement(*placed);
  EXPECT_EQ(ScoreLedger::GetNetworkCount(), 2);
}

TEST_F(ScoreLedgerTest, PointsShowAPopupAndNoPointsShowNoneButTheTotalIsStillSent) {
  MakePopups();
  HexTile* lonely = MakeEdgedTile(HexCell{20, 0}, kPlain);
  totals.clear();
  ScoreLedger::ScorePlacement(*lonely);
  EXPECT_TRUE(Shown("PointsPopup").empty());
  EXPECT_EQ(totals, std::vector<std::int32_t>{0});

  const HexCell at{0, 0};
  MakeEdgedTile(Around(at, E), kPlain);
  HexTile* placed = MakeEdgedTile(at, kPlain);
  ScoreLedger::ScorePlacement(*placed);
  const auto popups = Shown("PointsPopup");
  ASSERT_EQ(popups.size(), 1u);
  // The argument true includes inactive children, so hidden texts have to read the same as visible
  // ones.
  for (auto* text : popups[0]->GetComponentsInChildren<engine::ui::Text>(true)) EXPECT_EQ(text->GetText(), "+10");
  EXPECT_EQ(Shown("PopupFlash").size(), 1u);
  EXPECT_TRUE(Shown("BigGainFlash").empty());
  EXPECT_EQ(popups[0]->GetTransform().Position(), placed->GetGameObject().GetTransform().Position());

  // With the last argument true the big flash appears even for a negative amount, so it does not
  // depend on a large gain.
  ScoreLedger::ShowPointsPopup(engine::Vector3{}, -5, true);
  EXPECT_EQ(Shown("BigGainFlash").size(), 1u);
}

// --- the total ---

TEST_F(ScoreLedgerTest, KillsCountQuadratically) {
  for (int i = 0; i < 3; ++i) ScoreLedger::AddKill();
  // The value is 500 times the square of the kills: 3 kills give 500 x 9 = 4500.
  EXPECT_EQ(ScoreLedger::KillBase(), 4500);
  EXPECT_EQ(ScoreLedger::GetTotal(), 4500);
}

TEST_F(ScoreLedgerTest, RoundsCountOnlyWithTheBonusFlag) {
  Record().rounds = 7;
  ScoreLedger::SetRounds();
  EXPECT_EQ(ScoreLedger::GetTotal(), 0);
  Layout().shape.expandingMap = true;
  // The flag changes outside the ledger, so the total has to be recomputed before the 7 rounds
  // count at 100 each.
  ScoreLedger::RecomputeTotal();
  EXPECT_EQ(ScoreLedger::GetRoundPoints(), 700);
  EXPECT_EQ(ScoreLedger::GetTotal(), 700);
}

TEST_F(ScoreLedgerTest, EveryComponentAddsToTheTotal) {
  ScoreLedger::AddGoalPoints(100);
  ScoreLedger::AddNetworkLevels(2);
  ScoreLedger::AddObjectivePoints(30);
  EXPECT_EQ(ScoreLedger::AddNetworkCount(), 10);
  ScoreLedger::RecomputeTotal();
  EXPECT_EQ(ScoreLedger::GetGoalsCompleted(), 1);
  EXPECT_EQ(ScoreLedger::GetTotal(), 100 + 200 + 30 + 10);
}

TEST_F(ScoreLedgerTest, TheTotalWrapsInsteadOfOverflowing) {
  ScoreLedger::AddObjectivePoints(std::numeric_limits<std::int32_t>::max());
  ScoreLedger::AddGoalPoints(1);
  // One past 2147483647 must come out as -2147483648, so the sum cannot be plain signed addition,
  // whose overflow is undefined in C++.
  EXPECT_EQ(ScoreLedger::GetTotal(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(ScoreLedgerTest, ALockedLedgerChangesNothingSilentlyButStillSendsItsTotal) {
  MakeSounds();
  MakePopups();
  ScoreLedger::AddObjectivePoints(10);
  ScoreLedger::Lock();
  // Both recorders are emptied after the lock, so what the first 10 points caused is not mistaken
  // for a leak through it.
  sounds->played.clear();
  totals.clear();
  ScoreLedger::AddObjectivePoints(300);
  ScoreLedger::AddKill();
  ScoreLedger::AddGoalPoints(100);
  ScoreLedger::AddNetworkLevels(3);
  ScoreLedger::ShowPointsPopup(engine::Vector3{}, 50, true);
  EXPECT_EQ(ScoreLedger::GetTotal(), 10);
  EXPECT_TRUE(sounds->played.empty());
  EXPECT_TRUE(totals.empty());
  EXPECT_TRUE(Shown("PointsPopup").empty());
  ScoreLedger::RecomputeTotal();
  EXPECT_EQ(totals, std::vector<std::int32_t>{10});
}

// --- leaderboard position ---

TWSharedValue Entry(std::int32_t score, bool own = false) {
  TWSharedValue entry;
  entry.Value = score;
  entry.Flag = own;
  return entry;
}

class ScoreLedgerBoardTest : public ScoreLedgerTest {
 protected:
  void SetUp() override {
    ScoreLedgerTest::SetUp();
    MakeHud();
    // This second reset gives the board tests a cleared ledger with the widget already in place.
    ScoreLedger::Reset();
  }
  void SetTotal(std::int32_t total) {
    // The counter is overwritten, not added to, so a total can also go down between steps. It
    // equals the argument only while the other counters are zero.
    ScoreLedger::Instance().ObjectivePoints = total;
    ScoreLedger::RecomputeTotal();
  }
  std::string Rank() const { return widget->rankText->GetText(); }
  float Fill() const { return widget->fillImage->FillAmount(); }
  bool Best() const { return widget->bestMarker->ActiveSelf(); }
};

TEST_F(ScoreLedgerBoardTest, WithoutAnOwnEntryTheTotalFindsItsPlace) {
  ScoreLedger::OnLeaderboardLoaded({Entry(900), Entry(500), Entry(100)});
  EXPECT_TRUE(widget->GetGameObject().ActiveSelf());
  // Below all three entries the rank is 4, and the bar runs from 0 to the lowest score: 50 / 100 =
  // 0.5.
  SetTotal(50);
  EXPECT_EQ(Rank(), "4");
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
  EXPECT_TRUE(Best());
  EXPECT_EQ(widget->scoreText->GetText(), "50");

  // Between two entries the bar measures the gap: (600 - 500) / (900 - 500) = 0.25.
  SetTotal(600);
  EXPECT_EQ(Rank(), "2");
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_TRUE(Best());

  // A fresh list seen first at 600 places the player in one step.
  ScoreLedger::OnLeaderboardLoaded({Entry(900), Entry(500), Entry(100)});
  EXPECT_EQ(Rank(), "2");
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  // The score to beat ends at 500, the highest entry below 600.
  EXPECT_EQ(ScoreLedger::Instance().BestToBeat, 500);
}

TEST_F(ScoreLedgerBoardTest, TheOwnEntryHoldsTheRankAndSetsTheScoreToBeat) {
  ScoreLedger::OnLeaderboardLoaded({Entry(900), Entry(500, true), Entry(100)});
  // The rank stays at the own entry's place even for totals under 100. Equalling 500 does not earn
  // the best marker; 501 is the first total that does.
  for (const std::int32_t total : {0, 50, 499, 500}) {
    SCOPED_TRACE(total);
    SetTotal(total);
    EXPECT_EQ(Rank(), "2");
    EXPECT_FALSE(Best());
  }
  SetTotal(501);
  EXPECT_EQ(Rank(), "2");
  EXPECT_TRUE(Best());
  SetTotal(901);
  EXPECT_EQ(Rank(), "1");
  // At the top the bar spans nothing and shows full.
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST_F(ScoreLedgerBoardTest, AnEmptyBoardAndAMissingOneShowTheirFixedTexts) {
  // This has to run before any list is loaded: without a list the rank reads 1, with an empty one
  // it reads a dash.
  ScoreLedger::ShowLeaderboardPosition();
  EXPECT_EQ(Rank(), "1");
  ScoreLedger::OnLeaderboardLoaded({});
  EXPECT_EQ(Rank(), "-");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_TRUE(Best());
}

// --- snapshot ---

TEST_F(ScoreLedgerTest, ASnapshotKeepsTheNineFieldsThroughJson) {
  // The eight numbers all differ, so a mixed-up field shows in the comparison or in the total
  // below.
  const ScoreLedgerSnapshot saved{1, 2, 3, 4, 5, 6, true, 7, 8};
  ScoreLedger::Restore(saved);
  const ScoreLedgerSnapshot captured = ScoreLedger::Capture();
  EXPECT_EQ(captured, saved);
  const std::string json = engine::JsonUtility::ToJson(captured);
  ScoreLedger::Reset();
  ScoreLedger::Restore(engine::JsonUtility::FromJson<ScoreLedgerSnapshot>(json));
  EXPECT_EQ(ScoreLedger::Capture(), saved);
  EXPECT_TRUE(ScoreLedger::Instance().Locked);
  EXPECT_EQ(ScoreLedger::GetGoalPoints(), 8);
  // One kill gives 500, three networks 30 and five levels 500; placement 2, goals 8 and objectives
  // 4 count as they are. The six rounds stay out without the expandingMap flag. The total is
  // rebuilt although the restored ledger is locked.
  EXPECT_EQ(ScoreLedger::GetTotal(), 500 + 30 + 2 + 8 + 4 + 500);
}

TEST_F(ScoreLedgerTest, AnOlderRecordWithoutTheGoalCountersRestoresThemAsZero) {
  ScoreLedger::AddGoalPoints(100);
  ScoreLedger::Reset();
  ScoreLedger::Restore(engine::JsonUtility::FromJson<ScoreLedgerSnapshot>(
      R"({"kills":0,"placementPoints":20,"networkCount":0,"objectivePoints":0,"networkLevels":0,"rounds":0,"locked":false})"));
  // The missing keys must neither fail the parse nor leave stray values, so the 20 placement
  // points are the whole total.
  EXPECT_EQ(ScoreLedger::GetGoalsCompleted(), 0);
  EXPECT_EQ(ScoreLedger::GetGoalPoints(), 0);
  EXPECT_EQ(ScoreLedger::GetTotal(), 20);
}

}  // namespace
}  // namespace gamecore

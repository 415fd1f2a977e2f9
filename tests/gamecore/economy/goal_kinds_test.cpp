// The goal kinds: a row per goal type on a small board (reaching required completes, grants and
// pays), the exact kinds failing past their target, the owner's own placement rebasing, the
// perk tiers, the border, the closed network, the previews and clones.
#include "gamecore/economy/goal_kinds.h"

#include <gtest/gtest.h>

#include <functional>

#include "gamecore/board/map_manager.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/goal_generator.h"
#include "gamecore/economy/unlockable_factory.h"
#include "tests/gamecore/economy/goal_test_support.h"

namespace gamecore {
namespace {

using testing::EdgeKinds;
using testing::MakeEdgedTile;

// Brings goals to their three results, 0 while open, 1 when reached and 2 when failed, and checks
// what the slot does with them. A test builds an owner with MakeOwner, hands its slot a goal with
// Give, changes the board or the session record by hand and then raises the event, because the
// goal measures when the event arrives. The slot settles a finished goal itself. Other tests build
// a goal without the slot and write current directly, so that nothing is settled and only the
// evaluation is checked.
class GoalKindsTest : public testing::GoalTest {
 public:
  // Public because the row lambdas call it through a GoalKindsTest reference, which the derived
  // test body may not do with a protected member. The rounds are added first, since the goal
  // counts them as the turn ends.
  void AddRoundsAndEndTurn(int rounds) {
    Record().rounds += rounds;
    session->TurnEnded.Raise();
  }

 protected:
  void SetUp() override {
    GoalTest::SetUp();
    MakeSession();
  }
  // The owner with a slot offering kind 13 only.
  HexTile* MakeOwner(HexCell cell, const EdgeKinds& kinds, bool active = true) {
    HexTile* tile = MakeEdgedTile(cell, kinds, active);
    slot = AttachSlot(tile, {13}, {});
    return tile;
  }
  // Uses the slot of the last MakeOwner call. SetGoal checks the goal at once, so one already at
  // or past its target may have left the slot on return; the shared pointer keeps it readable.
  std::shared_ptr<GoalBase> Give(HexTile* owner, int type, int required, int start = 0, int edgeKind = 0) {
    std::shared_ptr<GoalBase> goal =
        GoalGenerator::Create(owner, type, UnlockableFactory::Create(13), required, start, edgeKind);
    slot->SetGoal(goal);
    return goal;
  }
  static void Place(HexTile* tile) { GameplayEventHub::TilePlaced().Raise(tile); }
  GoalSlot* slot = nullptr;
};

// Each type's measure is brought to its required value on a small board.
TEST_F(GoalKindsTest, ReachingRequiredCompletesGrantsAndPaysForEveryType) {
  struct Row {
    int type;
    int required;
    std::function<void(GoalKindsTest&, HexTile*)> reach;
  };
  const std::vector<Row> rows = {
      {1, 3,
       [](GoalKindsTest&, HexTile* owner) {
         // Three kind-4 members in the owner's side network; an open cell keeps it growing.
         HexTile* other = MakeEdgedTile({4, 4}, {4, 4, 2, 2, 2, 2});
         testing::EdgeOf(owner, 0)->kind4Members = {owner->edges[0], other->edges[0], other->edges[1]};
         Place(other);
       }},
      {4, 2,
       [](GoalKindsTest&, HexTile* owner) {
         HexTile* a = MakeEdgedTile({5, 5}, {1, 2, 2, 2, 2, 2});
         HexTile* b = MakeEdgedTile({6, 5}, {1, 2, 2, 2, 2, 2});
         a->kind = b->kind = 1;
         owner->groups.committedGroup = {owner, a, b};
         Place(a);
       }},
      {5, 2,
       [](GoalKindsTest&, HexTile* owner) {
         auto* perk = owner->GetGameObject().GetComponentInChildren<PerkBase>(true);
         // 100 uses make tier 2, the required value, and the goal hears of it through the perk's
         // own event instead of the hub.
         perk->useCount = 100;
         perk->TierRaised.Raise();
       }},
      {6, 2,
       [](GoalKindsTest&, HexTile* owner) {
         HexTile* a = MakeEdgedTile({5, 5}, {1, 2, 2, 2, 2, 2});
         a->kind = 2;
         owner->groups.committedGroup = {owner, a};
         Place(a);
       }},
      {7, 6,
       [](GoalKindsTest&, HexTile* owner) {
         for (const HexCell cell : owner->GetNeighbourCells()) MakeEdgedTile(cell, {2, 2, 2, 2, 2, 2});
         // The sides are counted on the board around the owner, so the event needs no tile.
         Place(nullptr);
       }},
      {8, 2,
       [](GoalKindsTest& test, HexTile*) { test.AddRoundsAndEndTurn(2); }},
      {9, 2,
       [](GoalKindsTest&, HexTile* owner) {
         const auto cells = owner->GetNeighbourCells();
         HexTile* a = MakeEdgedTile(cells[0], {2, 2, 2, 2, 2, 2});
         MakeEdgedTile(cells[1], {2, 2, 2, 2, 2, 2});
         a->kind = 1;
         Place(a);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    const EdgeKinds kinds = row.type == 1 ? EdgeKinds{4, 2, 2, 2, 2, 2} : EdgeKinds{1, 1, 2, 2, 2, 2};
    HexTile* owner = MakeOwner({20 * row.type, 0}, kinds, row.type != 1);
    // The perk must exist before the goal is given, because its event drives the goal.
    if (row.type == 5) engine::GameObject::Create("Perk", &owner->GetGameObject())->AddComponent<PerkBase>();
    // The ledger runs on across the rows, so a difference is compared. The slot is new in each
    // row, and its first granted reward is worth 100.
    const std::int32_t pointsBefore = ScoreLedger::GetGoalPoints();
    const auto goal = Give(owner, row.type, row.required, 0, row.type == 1 ? 4 : 0);
    ASSERT_EQ(slot->CurrentGoal(), goal);
    EXPECT_EQ(goal->Evaluate(), 0);
    row.reach(*this, owner);
    EXPECT_EQ(slot->CurrentGoal(), nullptr);
    EXPECT_EQ(slot->rewards->GrantedCount(), 1);
    EXPECT_EQ(ScoreLedger::GetGoalPoints() - pointsBefore, 100);
    StepFrames(1);
  }
}

TEST_F(GoalKindsTest, ARoundsGoalNeedingThreeFailsAtFourAndRestartsOnAJoiningTile) {
  HexTile* owner = MakeOwner({0, 0}, {1, 2, 2, 2, 2, 2});
  slot->rewards->offered = {1};  // a failed goal with another reward grants nothing
  // Give is not used because its kind-13 reward is granted even when the goal fails.
  std::shared_ptr<GoalBase> goal = GoalGenerator::Create(owner, 8, UnlockableFactory::Create(1), 3, 0, 0);
  slot->SetGoal(goal);
  auto* rounds = static_cast<RoundsGoal*>(goal.get());
  Record().rounds = 2;
  HexTile* joining = MakeEdgedTile({3, 0}, {1, 2, 2, 2, 2, 2});
  joining->kind = 1;
  joining->groups.committedGroup = {joining, owner};
  Place(joining);
  EXPECT_EQ(rounds->startRounds, 2);  // the count restarted
  // 6 rounds less the restart at 2 make 4. The turn end is raised once, so the count jumps past
  // the exact target of 3 and the goal fails.
  Record().rounds = 6;
  session->TurnEnded.Raise();
  EXPECT_EQ(goal->current, 4);
  EXPECT_EQ(slot->CurrentGoal(), nullptr);
  EXPECT_EQ(slot->rewards->GrantedCount(), 0);
}

TEST_F(GoalKindsTest, TheGroupSizeGoalRebasesOnTheGroupItsOwnerJoins) {
  HexTile* owner = MakeOwner({0, 0}, {1, 1, 2, 2, 2, 2}, false);
  owner->kind = 2;
  const auto goal = Give(owner, 6, 5);
  EXPECT_EQ(goal->start, 0);
  std::vector<engine::Ref<HexTile>> group = {owner};
  for (int i = 1; i < 4; ++i) group.emplace_back(MakeEdgedTile({i, 3}, {1, 2, 2, 2, 2, 2}));
  // The group holds four tiles, the owner included, so placing the owner moves start to 4 and
  // required from 5 to 5 + 4 = 9; five more tiles are still needed.
  owner->groups.committedGroup = group;
  Place(owner);
  EXPECT_EQ(goal->required, 9);
  EXPECT_EQ(goal->start, 4);
  EXPECT_EQ(goal->current, 4);
  // The panel's clone counts from 0 again.
  const auto copy = goal->Clone();
  EXPECT_EQ(copy->required, 5);
  EXPECT_EQ(copy->start, 0);
}

TEST_F(GoalKindsTest, PerkTiers) {
  HexTile* owner = MakeOwner({0, 0}, {2, 2, 2, 2, 2, 2});
  EXPECT_EQ(PerkTierGoal::TierOf(*owner), 0);  // no perk
  auto* perk = engine::GameObject::Create("Perk", &owner->GetGameObject())->AddComponent<PerkBase>();
  // Pairs around a step show that its lower bound belongs to the higher tier: 49 uses give 0 and
  // 50 give 1, 999 give 4 and 1000 give 5.
  const std::pair<int, int> rows[] = {{49, 0}, {50, 1}, {99, 1}, {100, 2}, {200, 3}, {499, 3}, {999, 4}, {1000, 5}};
  for (const auto& [uses, tier] : rows) {
    perk->useCount = uses;
    EXPECT_EQ(PerkTierGoal::TierOf(*owner), tier) << uses;
  }
}

TEST_F(GoalKindsTest, CellsOutsideTheMapCloseTheSurroundedTile) {
  auto* map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
  map->minX = -5;
  // The owner stands on the last column, so its neighbour at x 1 is off the map. Only inside cells
  // get a tile below; the border has to supply the rest of the six.
  map->maxX = 0;
  map->minY = -5;
  map->maxY = 5;
  HexTile* owner = MakeOwner({0, 0}, {2, 2, 2, 2, 2, 2});
  int outside = 0;
  for (const HexCell cell : owner->GetNeighbourCells()) {
    if (map->IsInside(cell)) {
      MakeEdgedTile(cell, {2, 2, 2, 2, 2, 2});
    } else {
      ++outside;
    }
  }
  ASSERT_GT(outside, 0);
  EXPECT_EQ(SurroundGoal::CountClosedSides(*owner), 6);
}

TEST_F(GoalKindsTest, AnEdgeGoalWithNoOpenNetworkFailsUnlessAlreadyReached) {
  HexTile* owner = MakeOwner({0, 0}, {4, 2, 2, 2, 2, 2});
  // Every cell around is taken: the network cannot grow.
  for (const HexCell cell : owner->GetNeighbourCells()) MakeEdgedTile(cell, {2, 2, 2, 2, 2, 2});
  testing::EdgeOf(owner, 0)->kind4Members = {owner->edges[0]};
  EdgeGroupGoal reached(owner, UnlockableFactory::Create(13), 1, 0, 4);
  reached.current = 1;
  // Reaching wins over expiry: 1 of 1 gives 1, although the same closed network makes 1 of 5
  // expire and give 2.
  EXPECT_EQ(reached.Evaluate(), 1);
  EdgeGroupGoal below(owner, UnlockableFactory::Create(13), 5, 0, 4);
  below.current = 1;
  EXPECT_TRUE(below.IsExpired());
  EXPECT_EQ(below.Evaluate(), 2);
}

TEST_F(GoalKindsTest, TheOwnersPlacementRebasesAnEdgeGoalOutsideModeOneOnly) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Layout().playMode = mode;
    HexTile* owner = MakeOwner({10 * mode, 0}, {4, 2, 2, 2, 2, 2}, false);
    HexTile* other = MakeEdgedTile({10 * mode, 5}, {4, 4, 2, 2, 2, 2}, false);
    const auto goal = Give(owner, 1, 10, 0, 4);
    testing::EdgeOf(owner, 0)->kind4Members = {owner->edges[0], other->edges[0]};
    Place(owner);
    // Two edges are in the network when the owner lands. Outside mode 1 they become the start and
    // the target moves from 10 to 12; in mode 1 they count towards the 10.
    EXPECT_EQ(goal->required, mode == 1 ? 10 : 12);
    EXPECT_EQ(goal->start, mode == 1 ? 0 : 2);
    EXPECT_EQ(goal->current, 2);
  }
}

TEST_F(GoalKindsTest, ExactEvaluatorAndRemaining) {
  HexTile* owner = MakeOwner({0, 0}, {2, 2, 2, 2, 2, 2});
  ConnectEdgesGoal goal(owner, UnlockableFactory::Create(13), 3);
  EXPECT_EQ(goal.targetMode, 1);
  goal.current = 2;
  EXPECT_EQ(goal.Evaluate(), 0);
  EXPECT_EQ(goal.Remaining(), 1);
  goal.current = 3;
  EXPECT_EQ(goal.Evaluate(), 1);
  goal.current = 4;
  EXPECT_EQ(goal.Evaluate(), 2);
  // 3 - 4 would be negative, so the remainder stops at 0.
  EXPECT_EQ(goal.Remaining(), 0);
}

}  // namespace
}  // namespace gamecore

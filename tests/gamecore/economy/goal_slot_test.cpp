// GoalSlot: points by granted rewards, failures, the one-candidate rule, achievements, the
// target scaling, goals of other tiles, clearing and the panel; and the saved goal record.
#include "gamecore/economy/goal_slot.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/json_utility.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/economy/goal_generator.h"
#include "gamecore/economy/goal_kinds.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/platform/achievement_manager.h"
#include "tests/gamecore/economy/goal_test_support.h"

namespace gamecore {
namespace {

using testing::MakeEdgedTile;

class GoalSlotTest : public testing::GoalTest {
 protected:
  void SetUp() override {
    GoalTest::SetUp();
    MakeSession();
    owner = MakeEdgedTile({0, 0}, {1, 1, 2, 2, 2, 2});
    slot = AttachSlot(owner, {13, 12}, {{9, 1, 1}});
    changes = slot->Changed.Subscribe(engine::Event<>::Listener::Lambda([this] { ++changed; }));
  }
  void TearDown() override {
    changes = {};
    GoalTest::TearDown();
  }
  // A connect goal on the owner with the reward kind, needing `required` connected sides.
  std::shared_ptr<GoalBase> Give(int rewardKind, int required = 1) {
    auto goal = GoalGenerator::Create(owner, 9, UnlockableFactory::Create(rewardKind), required, 0, 0);
    slot->SetGoal(goal);
    return goal;
  }
  // Connects the owner's side i and tells the goals.
  void Connect(int side) {
    HexTile* t = MakeEdgedTile(owner->GetNeighbourCells()[static_cast<std::size_t>(side)], {2, 2, 2, 2, 2, 2});
    t->kind = 2;
    GameplayEventHub::TilePlaced().Raise(t);
  }
  HexTile* owner = nullptr;
  GoalSlot* slot = nullptr;
  int changed = 0;
  engine::Subscription changes;
};

TEST_F(GoalSlotTest, PointsFollowTheGrantedRewardsAFailedKindThirteenCounting) {
  Give(12);
  Connect(0);
  EXPECT_EQ(ScoreLedger::GetGoalPoints(), 100);
  // An exact goal jumping past its target fails; its kind-13 reward still counts.
  const auto failing = Give(13, 0);
  EXPECT_EQ(slot->CurrentGoal(), nullptr);  // 1 connected > 0 required: failed at once
  EXPECT_EQ(slot->rewards->GrantedCount(), 2);
  EXPECT_EQ(ScoreLedger::GetGoalPoints(), 100);
  Give(12, 2);
  Connect(1);
  EXPECT_EQ(ScoreLedger::GetGoalPoints(), 100 + 300);
  EXPECT_EQ(slot->rewards->GrantedCount(), 3);
  EXPECT_EQ(ScoreLedger::GetGoalsCompleted(), 2);
}

TEST_F(GoalSlotTest, AFailedGoalWithAnotherRewardGrantsNothing) {
  Give(12, 0);
  Connect(0);
  EXPECT_EQ(slot->rewards->GrantedCount(), 0);
}

TEST_F(GoalSlotTest, ARefreshSetsAGoalOnlyWhenExactlyOneCandidateComesBack) {
  // A tile in the deck whose connector side gives an edge goal for either reward.
  HexTile* queued = MakeEdgedTile({6, 6}, {1, 2, 2, 2, 2, 2}, false);
  GoalSlot* both = AttachSlot(queued, {13, 12}, {{3, 2, 2}});
  // Two offerable kinds: three candidates give two goals, and no goal is set.
  both->Refresh();
  EXPECT_EQ(both->CurrentGoal(), nullptr);
  both->CandidateCount = 1;
  both->Refresh();
  ASSERT_NE(both->CurrentGoal(), nullptr);
  EXPECT_EQ(both->CurrentGoal()->GoalType(), GoalType::Network4Group);
  EXPECT_EQ(both->CurrentGoal()->CaptureRecord().type, 3);
  // One offerable kind with three candidates: one goal.
  HexTile* other = MakeEdgedTile({9, 6}, {1, 2, 2, 2, 2, 2}, false);
  GoalSlot* single = AttachSlot(other, {13}, {{3, 2, 2}});
  single->Refresh();
  EXPECT_NE(single->CurrentGoal(), nullptr);
}

TEST_F(GoalSlotTest, KeepMarkerOnlyShowsTheMarkerAgain) {
  HexTile* queued = MakeEdgedTile({6, 6}, {1, 2, 2, 2, 2, 2}, false);
  GoalSlot* kept = AttachSlot(queued, {13}, {{3, 2, 2}});
  kept->KeepMarker = true;
  kept->Refresh();
  EXPECT_EQ(kept->CurrentGoal(), nullptr);
  EXPECT_TRUE(kept->marker->statusWidget->GetGameObject().ActiveSelf());
  kept->PickNewGoal();  // the marker's click skips both tests
  EXPECT_NE(kept->CurrentGoal(), nullptr);
}

TEST_F(GoalSlotTest, ChangedUnlocksRefreshOnlyASlotWithoutAGoal) {
  HexTile* queued = MakeEdgedTile({6, 6}, {1, 2, 2, 2, 2, 2}, false);
  GoalSlot* waiting = AttachSlot(queued, {1}, {{3, 2, 2}});
  StepFrames(1);  // the slots start and listen
  waiting->Refresh();
  EXPECT_EQ(waiting->CurrentGoal(), nullptr);  // kind 1 is locked
  const auto held = Give(12, 2);
  Unlock({1});
  GameplayEventHub::UnlocksChanged().Raise();
  ASSERT_NE(waiting->CurrentGoal(), nullptr);
  EXPECT_EQ(waiting->CurrentGoal()->reward->Id(), 1);
  EXPECT_EQ(slot->CurrentGoal(), held);
}

TEST_F(GoalSlotTest, AGoalEndingAsItIsDrawnDoesNotDrawTheNextAtOnce) {
  // A placed tile whose connector network cannot grow: every edge goal drawn for it expires
  // when set; kind 12 can be offered again and again.
  HexTile* closed = MakeEdgedTile({12, 6}, {1, 2, 2, 2, 2, 2});
  GoalSlot* looping = AttachSlot(closed, {12}, {{3, 2, 2}});
  looping->Refresh();
  EXPECT_EQ(looping->CurrentGoal(), nullptr);
  EXPECT_EQ(looping->rewards->GrantedCount(), 0);
}

TEST_F(GoalSlotTest, AchievementsThirteenAndNineteen) {
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<ProgressStore>();
  auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
  owner->kind = 1;
  progress->Data.completedGoalTypes = {1, 4, 5, 6, 7};
  Give(12);
  Connect(0);
  EXPECT_EQ(progress->Data.completedGoalTypes, (std::vector<std::int32_t>{1, 4, 5, 6, 7, 9}));
  EXPECT_TRUE(achievements->IsUnlocked(13));
  EXPECT_FALSE(achievements->IsUnlocked(19));
  Give(12, 2);  // the same type again counts once
  Record().completedGoals = 48;
  Connect(1);
  EXPECT_EQ(progress->Data.completedGoalTypes.size(), 6u);
  EXPECT_EQ(Record().completedGoals, 49);
  EXPECT_FALSE(achievements->IsUnlocked(19));
  Give(12, 2);  // both sides are connected already: completed as it is set
  EXPECT_EQ(Record().completedGoals, 50);
  EXPECT_TRUE(achievements->IsUnlocked(19));
}

TEST_F(GoalSlotTest, ScaleTargetTruncatesAndRefreshes) {
  const auto goal = Give(12, 7);
  slot->ScaleTarget(0.8f);
  EXPECT_EQ(goal->required, 5);
}

TEST_F(GoalSlotTest, AGoalOfAnotherTileIsRefusedAndTheCurrentGoalStaysBound) {
  const auto goal = Give(12, 2);
  HexTile* other = MakeEdgedTile({7, 7}, {2, 2, 2, 2, 2, 2});
  ExpectLog(engine::LogType::Error, "another tile");
  slot->SetGoal(GoalGenerator::Create(other, 9, UnlockableFactory::Create(12), 1, 0, 0));
  EXPECT_EQ(slot->CurrentGoal(), goal);
  Connect(0);
  EXPECT_EQ(goal->current, 1);  // still listening
}

TEST_F(GoalSlotTest, ClearGoalRaisesNothingAndThePanelShowsAPreviewCopy) {
  slot->ClearGoal();
  slot->RefreshPanel();
  EXPECT_EQ(changed, 0);
  const auto goal = Give(12, 2);
  auto* widget = WidgetOf(slot);
  const std::size_t shownBefore = widget->shown.size();
  slot->RefreshPanel();
  ASSERT_EQ(widget->shown.size(), shownBefore + 1);
  EXPECT_EQ(slot->CurrentGoal(), goal);
  changed = 0;
  slot->ClearGoal();
  EXPECT_EQ(slot->CurrentGoal(), nullptr);
  EXPECT_EQ(changed, 0);
  EXPECT_FALSE(widget->GetGameObject().ActiveSelf());
  Connect(0);  // unbound: no check of a missing goal
}

// --- the saved goal record ---

class GoalRecordTest : public testing::GoalTest {
 protected:
  void SetUp() override {
    GoalTest::SetUp();
    MakeSession();
    owner = MakeEdgedTile({0, 0}, {1, 1, 1, 1, 2, 2}, false);
    slot = AttachSlot(owner, {13}, {});
    engine::GameObject::Create("Perk", &owner->GetGameObject())->AddComponent<PerkBase>();
  }
  GoalRecord ThroughJson(const GoalRecord& record) {
    return engine::JsonUtility::FromJson<GoalRecord>(engine::JsonUtility::ToJson(record));
  }
  HexTile* owner = nullptr;
  GoalSlot* slot = nullptr;
};

TEST_F(GoalRecordTest, EveryTypeAndModeSurvivesCaptureJsonRestoreCapture) {
  Record().rounds = 7;
  for (int type = 1; type <= 9; ++type) {
    for (int mode : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << " mode " << mode);
      const GoalRecord saved{type, 40, 3, 12, mode, type == 8 ? 5 : -1};
      const auto goal = GoalGenerator::FromRecord(*owner, ThroughJson(saved));
      ASSERT_NE(goal, nullptr);
      EXPECT_EQ(goal->evaluator, mode == 1 ? &GoalBase::ExactlyReached : &GoalBase::ReachedOrMore);
      EXPECT_EQ(ThroughJson(goal->CaptureRecord()), saved);
    }
  }
}

TEST_F(GoalRecordTest, ARoundsGoalKeepsItsCountAndRestartsWithoutTheMember) {
  Record().rounds = 9;
  std::string text = engine::JsonUtility::ToJson(GoalRecord{8, 3, 0, 13, 1, 7});
  auto goal = GoalGenerator::FromRecord(*owner, engine::JsonUtility::FromJson<GoalRecord>(text));
  slot->SetGoal(goal);
  EXPECT_EQ(goal->current, 2);
  // An older record has no startRounds: the count restarts at the restore.
  const std::string older = R"({"type":8,"required":3,"start":0,"rewardKind":13,"bonus":1})";
  goal = GoalGenerator::FromRecord(*owner, engine::JsonUtility::FromJson<GoalRecord>(older));
  slot->SetGoal(goal);
  EXPECT_EQ(goal->current, 0);
  EXPECT_EQ(static_cast<RoundsGoal*>(goal.get())->startRounds, 9);
}

TEST_F(GoalRecordTest, RecordsNoGoalCanBeMadeOfRestoreNoneWithAWarning) {
  ExpectLog(engine::LogType::Warning, "unknown goal type 12");
  EXPECT_EQ(GoalGenerator::FromRecord(*owner, GoalRecord{12, 4, 0, 13, 0}), nullptr);
  ExpectLog(engine::LogType::Warning, "unknown reward kind 20");
  EXPECT_EQ(GoalGenerator::FromRecord(*owner, GoalRecord{4, 4, 0, 20, 0}), nullptr);
  EXPECT_EQ(GoalGenerator::FromRecord(*owner, GoalRecord{}), nullptr);  // no goal, silently
}

TEST_F(GoalRecordTest, APerkGoalWithoutAPerkRestoresAtTierZeroWithAWarning) {
  HexTile* bare = MakeEdgedTile({5, 5}, {2, 2, 2, 2, 2, 2}, false);
  ExpectLog(engine::LogType::Warning, "without a perk");
  const auto goal = GoalGenerator::FromRecord(*bare, GoalRecord{5, 2, 0, 13, 1});
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->UpdatePreview(), 0);
}

}  // namespace
}  // namespace gamecore

// The level objectives: the choice from the layout, rewards, completions and level ends.
#include "gamecore/economy/level_objectives.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "gamecore/board/layout_names.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/platform/achievement_manager.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore {
namespace {

// Keeps the requested sequences; the test finishes them.
class FakeSequencePlayer : public EventSequencePlayer {
 public:
  std::vector<std::string> keys;
  std::vector<std::function<void()>> callbacks;
  // Storing the callback instead of calling it leaves a requested sequence unfinished. A test can
  // then look at the session before and after it runs callbacks[i] itself. Both vectors grow
  // together, so keys[i] and callbacks[i] belong to the same request.
  void RequestSequence(const std::string& key, std::function<void()> onComplete) override {
    keys.push_back(key);
    callbacks.push_back(std::move(onComplete));
  }
};

// Each test sets up a layout and a record, lets the choice register an objective, then raises the
// game's events by hand. Results are read from three places: the registry (still registered or
// not), ScoreLedger (points and lock) and session->ends, which gets true for a win and false for a
// loss.
class LevelObjectivesTest : public testing::EconomyTest {
 protected:
  // The base set-up comes first, then the HUD and the session the objectives work with.
  // ScoreLedger is reached through static calls, so it is reset here to keep points or a lock from
  // an earlier test out of this one.
  void SetUp() override {
    EconomyTest::SetUp();
    MakeHud();
    MakeSession();
    ScoreLedger::Reset();
  }

  // Writes just these four fields, so a level id or record a test needs must be set before the
  // call. An objective can complete while Run is still going, so on return it may already be
  // unregistered and the level ended.
  void Choose(int playMode, int goalType, int variant, int target) {
    Layout().playMode = playMode;
    Layout().goalType = goalType;
    Layout().goalVariant = variant;
    Layout().goalTarget = target;
    LevelObjectiveChoice::Run(Layout());
  }

  // An upgrade host with a mounted attacker of the given damage.
  AttackerBase* MakeHost(float damage) {
    // Damage is found through the chain host, mount, attacker, so both pointers have to be set.
    // The attacker is returned so that a test can raise its damage after the objective is
    // registered.
    engine::GameObject* object = engine::GameObject::Create("Host");
    auto* host = object->AddComponent<UpgradeHost>();
    auto* mount = object->AddComponent<AttackerMount>();
    auto* attacker = object->AddComponent<Attacker>();
    attacker->damage = damage;
    mount->attacker = attacker;
    host->mount = mount;
    return attacker;
  }

  template <class T>
  static bool IsRegistered() {
    return !RegisteredOf<T>().empty();
  }
};

// Calls Choose on a local layout instead of Run, so nothing is registered and the cases can't
// affect one another.
TEST_F(LevelObjectivesTest, TheChoiceFollowsPlayModeGoalTypeVariantAndBonusFlag) {
  struct Case {
    int playMode, goalType, variant;
    bool bonus;
    const std::type_info* type;  // null: no objective
  };
  // Play mode 1 wins over the goal type: the first case has goal type 3 but gives Objective10, not
  // Objective03. Under goal type 1 the variants 0 to 3 map downwards, from Objective08 to
  // Objective05. The last three rows each put one field outside the handled values: variant 4,
  // goal type 4 and play mode 2.
  const Case cases[] = {
      {1, 3, 0, false, &typeid(Objective10)}, {0, 0, 0, true, &typeid(Objective01)},
      {0, 0, 2, false, &typeid(Objective02)}, {0, 1, 0, false, &typeid(Objective08)},
      {0, 1, 1, false, &typeid(Objective07)}, {0, 1, 2, false, &typeid(Objective06)},
      {0, 1, 3, false, &typeid(Objective05)}, {0, 2, 1, false, &typeid(Objective04)},
      {0, 3, 0, true, &typeid(Objective03)},  {0, 1, 4, false, nullptr},
      {0, 4, 0, false, nullptr},              {2, 0, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    MapLayoutRecord layout;
    layout.playMode = c.playMode;
    layout.goalType = c.goalType;
    layout.goalVariant = c.variant;
    layout.shape.expandingMap = c.bonus;
    const auto objective = LevelObjectiveChoice::Choose(layout);
    SCOPED_TRACE(std::to_string(c.playMode) + "/" + std::to_string(c.goalType) + "/" + std::to_string(c.variant));
    if (c.type == nullptr) {
      EXPECT_EQ(objective, nullptr);
    } else {
      // This has to be an ASSERT, because the next line dereferences the pointer. typeid then
      // compares the exact dynamic type, so a class derived from the expected one would not pass.
      ASSERT_NE(objective, nullptr);
      EXPECT_EQ(typeid(*objective), *c.type);
    }
  }
}

// With a target of 50 and 3 rounds played the reward is 2000. The attacker starts at 10, below the
// target, so the objective survives its set-up and can be inspected before it completes.
TEST_F(LevelObjectivesTest, BestDamagePaysTheTargetLessTheRoundsAndWins) {
  Record().rounds = 3;
  AttackerBase* attacker = MakeHost(10.0f);
  Choose(0, 1, 3, 50);
  ASSERT_TRUE(IsRegistered<Objective05>());
  // RegisteredOf gives shared ownership, so this copy keeps the objective alive after the registry
  // drops it.
  const auto objective = RegisteredOf<Objective05>()[0];
  EXPECT_TRUE(RowOf(*objective)->LevelObjectiveMark->ActiveSelf());
  EXPECT_EQ(Objective05::Reward(), 2000);

  // The fraction is cut off, not rounded: 50.7 counts as 50, which just meets the target. Writing
  // the field is a plain assignment, so the test raises the event that makes the objective look
  // again.
  attacker->damage = 50.7f;
  GameplayEventHub::AttackerDamageChanged().Raise();
  EXPECT_EQ(Objective05::BestDamage(), 50);
  EXPECT_FALSE(IsRegistered<Objective05>());
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 2000);
  EXPECT_EQ(session->ends, std::vector<bool>{true});
}

// The hosts pile up through the test, so each expectation covers all those made so far: none
// usable gives 0, then NaN and 7.9 give 7, then 1e20 gives the largest int32.
TEST_F(LevelObjectivesTest, BestDamageSkipsHostsWithoutAttackerAndNaNAndClampsHugeValues) {
  engine::GameObject::Create("Bare")->AddComponent<UpgradeHost>();
  EXPECT_EQ(Objective05::BestDamage(), 0);
  // Comparisons with NaN are false, so a maximum that took it in could hold on to it. It is
  // created before the 7.9 host to show that a later real value still counts.
  MakeHost(std::numeric_limits<float>::quiet_NaN());
  MakeHost(7.9f);
  EXPECT_EQ(Objective05::BestDamage(), 7);
  // 1e20 doesn't fit an int32, and converting such a float directly is undefined behaviour in C++,
  // so the value has to be limited before the conversion.
  MakeHost(1e20f);
  EXPECT_EQ(Objective05::BestDamage(), std::numeric_limits<std::int32_t>::max());
}

// 30 rounds against a target of 20 leave a reward of 0. The objective still waits for its kills
// and still wins the level, and the ledger stays unlocked.
TEST_F(LevelObjectivesTest, KillsCompleteWithARewardOfZeroWithoutLocking) {
  Record().rounds = 30;
  auto* host = engine::GameObject::Create("Host")->AddComponent<UpgradeHost>();
  Choose(0, 1, 2, 20);
  // 19 kills are one short of the target, so the first event must leave the objective registered.
  // The twentieth kill completes it at the next event.
  for (int i = 0; i < 19; ++i) host->AddKill();
  GameplayEventHub::CreatureKilled().Raise();
  EXPECT_TRUE(IsRegistered<Objective06>());
  host->AddKill();
  GameplayEventHub::CreatureKilled().Raise();
  EXPECT_FALSE(IsRegistered<Objective06>());
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 0);
  EXPECT_FALSE(ScoreLedger::Instance().Locked);
  EXPECT_EQ(session->ends, std::vector<bool>{true});
}

// For these twelve buildings each round costs 1000: 20000 at round 0, 0 at round 20 and -3000 at
// round 23. The lock belongs to a reward of exactly 0, so the negative case pays its -3000 and
// leaves the ledger open.
TEST_F(LevelObjectivesTest, BoostBuildingsPayTheirGroupsLessTheRoundsAndLockOnlyAtZero) {
  for (int i = 0; i < 12; ++i) engine::GameObject::Create("Building")->AddComponent<BoostBuilding>();
  struct Case {
    std::int32_t rounds;
    std::int32_t paid;
    bool locked;
  };
  for (const Case c : {Case{20, 0, true}, Case{23, -3000, false}}) {
    SCOPED_TRACE(c.rounds);
    // Both resets are needed in each pass. Without them the lock set by the 20-round case would
    // still be there when the 23-round case checks for an unlocked ledger.
    ObjectiveRegistry::Clear();
    ScoreLedger::Reset();
    Record().rounds = c.rounds;
    Choose(0, 0, 0, 0);
    ASSERT_TRUE(IsRegistered<Objective02>());
    // No building has been activated yet. With a reward of 0 or less the objective doesn't wait
    // for them and completes at the first placement.
    GameplayEventHub::TilePlaced().Raise(nullptr);
    EXPECT_FALSE(IsRegistered<Objective02>());
    EXPECT_EQ(ScoreLedger::GetObjectivePoints(), c.paid);
    EXPECT_EQ(ScoreLedger::Instance().Locked, c.locked);
  }
  // These two completions don't end the level, unlike the kills objective, which wins even with a
  // reward of 0.
  EXPECT_TRUE(session->ends.empty());

  // With a positive reward it waits for every building of its groups to fire.
  ObjectiveRegistry::Clear();
  ScoreLedger::Reset();
  Record().rounds = 0;
  Choose(0, 0, 0, 0);
  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_TRUE(IsRegistered<Objective02>());
  // The activation alone isn't checked; the objective completes at the next placement, which then
  // pays the full 20000.
  for (const auto& building : BoostBuilding::Registry()) building->Activate();
  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 20000);
}

TEST_F(LevelObjectivesTest, TheDistanceRewardUsesTheLongestAttachmentDistance) {
  for (const HexCell cell : {HexCell{0, 0}, HexCell{3, 4}}) {
    HexTile* attachment = testing::MakeTile(cell);
    attachment->attachmentA = true;
    attachment->SetActive(true);
  }
  // The kind-5 tile is what the distance is measured to, and without one the reward would be 0.
  // With 12 rounds played the result is 28000, and Objective03 and Objective04 share that amount.
  testing::MakeTile(HexCell{6, 8})->kind = 5;
  Record().rounds = 12;
  EXPECT_EQ(AttachmentDistanceReward(), 28000);
  EXPECT_EQ(Objective03::Reward(), 28000);

  // Every attachment tile is active: the activation objective completes at the next placement.
  Choose(0, 2, 0, 0);
  std::int32_t done = 0;
  std::int32_t total = 0;
  // The kind-5 tile is on the board too but isn't an attachment, so the total is 2 and not 3.
  Objective04::CountAttachmentTiles(done, total);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(total, 2);
  // The null tile is enough because the objective recounts the board and doesn't depend on which
  // tile was placed.
  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 28000);
  EXPECT_EQ(session->ends, std::vector<bool>{true});
}

TEST_F(LevelObjectivesTest, AttachmentsInTheFirstTutorialNeedAPathAndEndAfterTheirSequence) {
  auto* player = engine::GameObject::Create("Sequences")->AddComponent<FakeSequencePlayer>();
  Layout().levelId = std::string(level_ids::kTutorial[0]);
  HexTile* attachment = testing::MakeTile(HexCell{0, 0});
  attachment->attachmentA = true;
  attachment->SetActive(true);
  Choose(0, 2, 0, 0);
  // Active but without a connector path: not done in this level.
  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_TRUE(IsRegistered<Objective04>());
  EXPECT_NE(LabelOf(*RegisteredOf<Objective04>()[0]).find("0/1"), std::string::npos);
  // One member in the committed group is enough to count as a path, which turns the 0/1 in the
  // label into a finished objective at the next placement.
  attachment->groups.committedGroup.emplace_back(attachment);
  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_FALSE(IsRegistered<Objective04>());
  // No kind-5 tile: a reward of 0, which locks the ledger.
  EXPECT_TRUE(ScoreLedger::Instance().Locked);
  // Completion and level end are separate steps here. The objective is already gone and its
  // sequence requested, but session->ends stays empty until the callback runs.
  ASSERT_EQ(player->keys.size(), 1u);
  EXPECT_TRUE(session->ends.empty());
  player->callbacks[0]();
  EXPECT_EQ(session->ends, std::vector<bool>{true});
}

TEST_F(LevelObjectivesTest, AnAttachmentNetworkNextToTheKindFiveTileUnlocksItsAchievementInItsLevel) {
  auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
  HexTile* target = testing::MakeTile(HexCell{0, 0});
  target->kind = 5;
  // The attachment sits at neighbour index 3 of the kind-5 tile. Its edge 0 has kind 4 and the
  // other five have kind 2, so the kind-4 network can only start from that edge.
  HexTile* attachment =
      testing::MakeEdgedTile(HexTile::NeighbourCellsOf(HexCell{0, 0})[3], testing::EdgeKinds{4, 2, 2, 2, 2, 2});
  attachment->attachmentA = true;
  testing::LinkSameKinds(attachment);
  testing::EdgeOf(attachment, 0)->RefreshNetworks(false);
  // Checks the set-up itself. If the network were empty, the first half of the test would pass for
  // the wrong reason, since nothing could be unlocked in any level.
  ASSERT_FALSE(testing::EdgeOf(attachment, 0)->GetNetworkMembers(4, false).empty());

  // In another level nothing is unlocked.
  Choose(0, 2, 0, 0);
  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_FALSE(achievements->IsUnlocked(economy_names::kObjective04Achievement));

  // Clearing first leaves just one Objective04 listening when the same board is tried again under
  // the achievement's level id.
  ObjectiveRegistry::Clear();
  Layout().levelId = std::string(economy_names::kObjective04AchievementLevelId);
  Choose(0, 2, 0, 0);
  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_TRUE(achievements->IsUnlocked(economy_names::kObjective04Achievement));
}

// The target is met before any turn ends, so the objective completes inside Choose, ends the level
// as won and adds no points.
TEST_F(LevelObjectivesTest, RoundsWithATargetOfZeroCompleteInSetup) {
  Choose(0, 1, 0, 0);
  EXPECT_FALSE(IsRegistered<Objective08>());
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 0);
  EXPECT_EQ(session->ends, std::vector<bool>{true});
}

TEST_F(LevelObjectivesTest, RoundsCompleteAtTheTurnEndThatReachesTheTarget) {
  Choose(0, 1, 0, 2);
  // The turn-end handler reads the rounds from the record, so the record is updated before the
  // event is raised. Round 1 of 2 changes nothing; round 2 completes and pays 200.
  Record().rounds = 1;
  session->TurnEnded.Raise();
  EXPECT_TRUE(IsRegistered<Objective08>());
  Record().rounds = 2;
  session->TurnEnded.Raise();
  EXPECT_FALSE(IsRegistered<Objective08>());
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 200);
}

// The ledger already holds 500 when the target of 400 is set. The objective wins at once, and the
// total staying at 500 shows that no reward was added.
TEST_F(LevelObjectivesTest, ATotalAlreadyReachedCompletesInsideAddAndPaysNothing) {
  ScoreLedger::AddObjectivePoints(500);
  Choose(0, 1, 1, 400);
  EXPECT_FALSE(IsRegistered<Objective07>());
  EXPECT_EQ(session->ends, std::vector<bool>{true});
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 500);
}

TEST_F(LevelObjectivesTest, PlayingOutTheDeckGrowsItByFiveTilesPerGoalAndEndsLost) {
  auto* deck = engine::GameObject::Create("Deck")->AddComponent<TileDeck>();
  deck->pending.assign(3, DeckEntry{1, 0, {}});
  Choose(1, 0, 0, 0);
  ASSERT_TRUE(IsRegistered<Objective10>());

  // Replays the five draws on a copy of the state. The high half of 100 * s is a number from 0 to
  // 99, and below 25 it gives kind 2, otherwise kind 3. A state of 1000000000 gives 23, so kind 2;
  // 1073741824 gives 25, so kind 3. The product needs 64 bits, and the state is used before it is
  // stepped.
  std::uint32_t s = XorShiftRandom::State();
  std::vector<int> expected;
  for (int i = 0; i < 5; ++i) {
    expected.push_back(static_cast<int>((std::uint64_t{100} * s) >> 32) < 25 ? 2 : 3);
    s = XorShiftRandom::Step(s);
  }
  GoalSlot::GoalCompleted().Raise();
  ASSERT_EQ(deck->pending.size(), 8u);
  // New tiles go behind the three already pending, at indices 3 to 7, in the order they were
  // drawn.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(deck->pending[static_cast<std::size_t>(3 + i)].tileKind, expected[static_cast<std::size_t>(i)]);
  // Equal states prove that exactly five steps were taken, so later draws in the game stay
  // predictable.
  EXPECT_EQ(XorShiftRandom::State(), s);
  EXPECT_NE(LabelOf(*RegisteredOf<Objective10>()[0]).find('8'), std::string::npos);

  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_TRUE(session->ends.empty());
  // The deck counts as played out with one entry still pending, not with none. This end is
  // recorded as false, a loss.
  deck->pending.resize(1);
  GameplayEventHub::TilePlaced().Raise(nullptr);
  EXPECT_FALSE(IsRegistered<Objective10>());
  EXPECT_EQ(session->ends, std::vector<bool>{false});
}

}  // namespace
}  // namespace gamecore

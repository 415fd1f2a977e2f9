// GoalGenerator: required values with their draws (mode-1 growth, bonus, steps, swapped
// ranges), edge-kind removals, the type list, candidate counts and the generator state after.
#include "gamecore/economy/goal_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/economy/goal_kinds.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "tests/gamecore/economy/goal_test_support.h"

namespace gamecore {
namespace {

using testing::EdgeKinds;

class GoalGeneratorTest : public testing::GoalTest {
 protected:
  void SetUp() override {
    GoalTest::SetUp();
    XorShiftRandom::SetState(kState);
  }
  static constexpr std::uint32_t kState = 0x9E3779B9u;

  // A placed tile with the sides and rewards given.
  TileRewards* MakeRewards(const EdgeKinds& kinds, std::vector<StepRange> ranges, bool active = true) {
    tile = testing::MakeEdgedTile({0, 0}, kinds, active);
    GoalSlot* slot = AttachSlot(tile, {13}, std::move(ranges));
    return slot->rewards.Get();
  }
  // The index RangeBetween(0, size) takes from the state as it is now.
  static std::size_t NextIndex(std::size_t size) {
    return static_cast<std::size_t>((std::uint64_t{size} * XorShiftRandom::State()) >> 32);
  }
  static std::uint32_t After(std::uint32_t state, int draws) {
    for (int i = 0; i < draws; ++i) state = XorShiftRandom::Step(state);
    return state;
  }
  HexTile* tile = nullptr;
};

TEST_F(GoalGeneratorTest, RequiredValuesWithTheirDrawsAndTheStateAfter) {
  struct Row {
    int playMode;
    int goalCounter;
    int type;
    StepRange range;
    int granted;
    bool bonus;
    int current;
    int expected;
    int draws;
  };
  const Row rows[] = {
      {1, 10, 1, {1, 5, 5}, 0, false, 3, 3 + 7, 1},    // 1.04^10 x 5 = 7.40
      {1, 10, 1, {1, 5, 5}, 0, true, 3, 3 + 5, 1},     // 1.01^10 x 5 = 5.52
      {1, 10, 3, {3, 5, 5}, 0, true, 3, 3 + 7, 1},     // type 3 keeps 1.04 with the bonus
      {1, 25, 2, {2, 12, 12}, 0, false, 0, 31, 1},     // 2.6658 x 12 = 31.99
      {0, 25, 1, {1, 4, 4}, 2, false, 1, 1 + 12, 1},   // outside mode 1: (2 + 1) x 4
      {0, 0, 6, {6, 7, 7}, 0, false, 4, 4 + 7, 1},     // min = max: exactly min
      {1, 3, 4, {4, 2, 2}, 1, false, 0, 4, 1},         // type 4 in mode 1: no growth
      {0, 0, 8, {8, 6, 6}, 3, false, 9, 6, 1},         // rounds: one step
      {0, 0, 7, {7, 1, 9}, 0, false, 2, 6, 0},         // surround: 6, no draw
      {0, 0, 9, {9, 1, 9}, 0, false, 0, 2, 0},         // connect: the kind-1 sides, no draw
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "type " << row.type << " counter " << row.goalCounter);
    TileRewards* rewards = MakeRewards({1, 1, 2, 2, 2, 2}, {row.range});
    for (int i = 0; i < row.granted; ++i) rewards->AddGranted(UnlockableFactory::Create(13));
    Layout().playMode = row.playMode;
    Record().goalCounter = row.goalCounter;
    XorShiftRandom::SetState(kState);
    EXPECT_EQ(GoalGenerator::RequiredValue(*tile, row.type, row.current, *rewards, row.bonus), row.expected);
    EXPECT_EQ(XorShiftRandom::State(), After(kState, row.draws));
  }
}

TEST_F(GoalGeneratorTest, AStepRangeTheWrongWayRoundIsSwappedWithAWarning) {
  TileRewards* rewards = MakeRewards({2, 2, 2, 2, 2, 2}, {{4, 9, 3}});
  ExpectLog(engine::LogType::Warning, "min 9 above max 3");
  const std::int32_t expected = 3 + static_cast<std::int32_t>((std::uint64_t{6} * kState) >> 32);
  EXPECT_EQ(GoalGenerator::RequiredValue(*tile, 4, 0, *rewards, false), expected);
  EXPECT_EQ(XorShiftRandom::State(), After(kState, 1));
}

TEST_F(GoalGeneratorTest, RequiredValuesSaturateAtTheInt32Maximum) {
  TileRewards* rewards = MakeRewards({2, 2, 2, 2, 2, 2}, {{4, 2000000000, 2000000000}, {1, 1000, 1000}});
  for (int i = 0; i < 3; ++i) rewards->AddGranted(UnlockableFactory::Create(13));
  EXPECT_EQ(GoalGenerator::RequiredValue(*tile, 4, 5, *rewards, false), INT32_MAX);
  Layout().playMode = 1;
  Record().goalCounter = 600;  // 1.04^600 x 1000 is far past the int32 range
  EXPECT_EQ(GoalGenerator::RequiredValue(*tile, 1, 5, *rewards, false), INT32_MAX);
}

TEST_F(GoalGeneratorTest, OpenEdgeKindsInFirstAddedOrder) {
  // Not placed: the network kinds count as open.
  tile = testing::MakeEdgedTile({0, 0}, {5, 3, 2, 4, 5, 7}, false);
  EXPECT_EQ(GoalGenerator::OpenEdgeKinds(tile->edges), (std::vector<std::int32_t>{5, 3, 2, 4}));
}

TEST_F(GoalGeneratorTest, EdgeKindRemovalsByStepTypesAndRounds) {
  struct Row {
    std::vector<StepRange> ranges;
    int rounds;
    std::vector<std::int32_t> left;  // in first-added order
  };
  auto factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
  factory->kind4StartRound = 3;
  factory->kind5StartRound = 5;
  const std::vector<Row> rows = {
      {{{4, 1, 1}}, 9, {1, 3, 4, 5, 0}},
      {{{2, 1, 1}}, 9, {1, 3, 4, 0}},           // a type-2 range: no kind 5
      {{{1, 1, 1}}, 9, {1, 3, 5, 0}},           // a type-1 range: no kind 4
      {{{6, 1, 1}}, 9, {3, 4, 5, 0}},           // 6 without 3, 4, 5: no connector
      {{{6, 1, 1}, {3, 1, 1}}, 9, {1, 3, 4, 5, 0}},
      {{{4, 1, 1}}, 2, {1, 3, 0}},              // before both rounds
      {{{4, 1, 1}}, 4, {1, 3, 4, 0}},           // kind 4 from round 3
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rounds);
    TileRewards* rewards = MakeRewards({1, 2, 3, 4, 5, 0}, row.ranges, false);
    Record().rounds = row.rounds;
    XorShiftRandom::SetState(kState);
    const std::size_t index = NextIndex(row.left.size());
    std::int32_t kind = -1;
    ASSERT_TRUE(GoalGenerator::PickEdgeKind(*tile, *rewards, kind));
    EXPECT_EQ(kind, row.left[index]);
    EXPECT_EQ(XorShiftRandom::State(), After(kState, 1));
  }
  TileRewards* rewards = MakeRewards({2, 2, 7, 8, 2, 2}, {{4, 1, 1}});
  XorShiftRandom::SetState(kState);
  std::int32_t kind = -1;
  EXPECT_FALSE(GoalGenerator::PickEdgeKind(*tile, *rewards, kind));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(XorShiftRandom::State(), kState);  // no draw
}

TEST_F(GoalGeneratorTest, TypeNineThriceWithFourConnectorsAndNoneWithThree) {
  TileRewards* rewards = MakeRewards({1, 1, 1, 1, 2, 2}, {{9, 1, 1}});
  EXPECT_EQ(GoalGenerator::PickGoalType(*tile, *rewards, 1), 9);
  EXPECT_EQ(XorShiftRandom::State(), After(kState, 2));  // a shuffle of three entries
  rewards = MakeRewards({1, 1, 1, 2, 2, 2}, {{9, 1, 1}});
  XorShiftRandom::SetState(kState);
  EXPECT_EQ(GoalGenerator::PickGoalType(*tile, *rewards, 1), 0);
  EXPECT_EQ(XorShiftRandom::State(), kState);
}

TEST_F(GoalGeneratorTest, TypeListRemovalsPerEdgeKind) {
  // Kind 4 removes its list once each: the second 6 stays.
  TileRewards* rewards = MakeRewards({2, 2, 2, 2, 2, 2}, {{6, 1, 1}, {6, 1, 1}, {2, 1, 1}});
  EXPECT_EQ(GoalGenerator::PickGoalType(*tile, *rewards, 4), 6);
  // Kind 5 keeps 2; type 5 needs a perk and no grant.
  rewards = MakeRewards({2, 2, 2, 2, 2, 2}, {{2, 1, 1}, {5, 1, 1}, {5, 1, 1}});
  EXPECT_EQ(GoalGenerator::PickGoalType(*tile, *rewards, 5), 2);
  rewards = MakeRewards({2, 2, 2, 2, 2, 2}, {{5, 1, 1}});
  EXPECT_EQ(GoalGenerator::PickGoalType(*tile, *rewards, 0), 0);  // no perk
}

TEST_F(GoalGeneratorTest, CandidatesOnePerRewardKindAndTheirCount) {
  Unlock({1, 2});
  tile = testing::MakeEdgedTile({0, 0}, {1, 2, 2, 2, 2, 2}, false);
  GoalSlot* slot = AttachSlot(tile, {1, 2, 1}, {{9, 1, 1}, {3, 2, 2}});
  (void)slot;
  const auto goals = GoalGenerator::GenerateGoals(*tile, 3);
  ASSERT_EQ(goals.size(), 2u);
  EXPECT_NE(goals[0]->reward->Id(), goals[1]->reward->Id());
  const auto offered = GoalGenerator::GoalsForOfferedRewards(*tile);
  ASSERT_TRUE(offered.has_value());
  ASSERT_EQ(offered->size(), 2u);
  EXPECT_EQ((*offered)[1]->required, (*offered)[0]->required);
}

TEST_F(GoalGeneratorTest, ModeOneBonusDrawMakesSupportingGoalsExact) {
  Layout().playMode = 1;
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    TileRewards* rewards = MakeRewards({1, 2, 2, 2, 2, 2}, {{3, 2, 2}});
    (void)rewards;
    XorShiftRandom::SetState(seed * 0x01000193u);
    // Draws: edge kind (one kind: connector), the type shuffle (one entry), the bonus.
    const std::uint32_t bonusState = After(XorShiftRandom::State(), 1);
    const bool bonus = ((std::uint64_t{100} * bonusState) >> 32) < 30;
    const auto goal = GoalGenerator::CreateGoalForReward(*tile, 13);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->targetMode, bonus ? 1 : 0);
    EXPECT_EQ(goal->evaluator, bonus ? &GoalBase::ExactlyReached : &GoalBase::ReachedOrMore);
  }
}

}  // namespace
}  // namespace gamecore

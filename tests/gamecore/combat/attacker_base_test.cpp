// AttackerBase: the sorts of the in-range list, the volley and the queued shots.
#include "gamecore/combat/attacker_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamecore/combat/attacker.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/intro_sort.h"
#include "gamecore/combat/slow_effect.h"
#include "gamecore/combat/target_comparers.h"
#include "gamecore/combat/upgrade_host.h"
#include "tests/gamecore/combat/combat_fixture.h"

namespace gamecore {
namespace {

class AttackerBaseTest : public testing::CombatTest {
 protected:
  // n creatures whose remaining distance is 100 + 10 i, made in the order of the list of i.
  std::vector<Creature*> Walkers(const std::vector<int>& order) {
    std::vector<Creature*> made(order.size(), nullptr);
    for (const int i : order) {
      const float length = 100.0f + 10.0f * static_cast<float>(i);
      made[static_cast<std::size_t>(i)] = Spawn(10.0 + i, {{0, 0, 0}, {length, 0, 0}});
    }
    return made;
  }
};

TEST_F(AttackerBaseTest, SeventeenCreaturesInModeZeroFollowTheWrittenSortAndSixteenKeepTheProgressOrder) {
  // Made in reverse, so only the progress sort puts them in order.
  std::vector<int> reverse;
  for (int i = 16; i >= 0; --i) reverse.push_back(i);
  const std::vector<Creature*> c = Walkers(reverse);
  AttackerBase* attacker = MakeAttacker();
  attacker->ResetStats();
  for (int i = 16; i >= 0; --i) attacker->inRange.emplace_back(c[static_cast<std::size_t>(i)]);
  attacker->SortTargets();
  // The keep-order sort of 17 equal elements: the median-of-three pivot (index 8) parks at 15,
  // the two scans swap (1, 14) ... (7, 8) and stop at 8, the pivot comes back to 8, and the two
  // halves (insertion sorts) keep their order.
  const std::vector<int> expected{0, 14, 13, 12, 11, 10, 9, 15, 8, 6, 5, 4, 3, 2, 1, 7, 16};
  ASSERT_EQ(attacker->inRange.size(), 17u);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(attacker->inRange[k].Get(), c[static_cast<std::size_t>(expected[k])]) << k;
  }
  // Sixteen: insertion only, so the progress order stands.
  attacker->inRange.erase(attacker->inRange.begin() + 16);
  attacker->SortTargets();
  std::vector<Creature*> sixteen;
  for (const auto& ref : attacker->inRange) sixteen.push_back(ref.Get());
  std::vector<Creature*> progress;
  for (int i = 0; i < 17; ++i) {
    for (const auto& ref : attacker->inRange) {
      if (ref.Get() == c[static_cast<std::size_t>(i)]) progress.push_back(ref.Get());
    }
  }
  EXPECT_EQ(sixteen, progress);
}

TEST_F(AttackerBaseTest, TheComparersOrderByProgressHitPointsAndPutTheDeadLast) {
  const std::vector<Creature*> c = Walkers({0, 1, 2, 3, 4});
  c[3]->hitPoints = 0.0;
  const engine::Ref<Creature> a(c[0]), b(c[1]), dead(c[3]), missing;
  const TargetVirtualValueComparer progress;
  const TargetValueAscendingComparer weakest;
  const TargetValueDescendingComparer strongest;
  const TargetKeepOrderComparer keep;
  struct Case {
    const TargetComparer* comparer;
    engine::Ref<Creature> x, y;
    int order;
  };
  const std::vector<Case> cases{
      {&progress, a, b, -1},  {&progress, b, a, 1},   {&progress, a, a, 0},
      {&weakest, a, b, -1},   {&strongest, a, b, 1},  {&weakest, dead, a, 1},
      {&strongest, a, dead, -1}, {&progress, missing, dead, 1}, {&progress, dead, missing, -1},
      {&keep, dead, a, 0},    {&keep, a, b, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int got = cases[i].comparer->Compare(cases[i].x, cases[i].y);
    EXPECT_EQ((got > 0) - (got < 0), cases[i].order) << i;
  }
  // Hit points within 0.001 are equal.
  c[1]->hitPoints = c[0]->hitPoints + 0.0009;
  EXPECT_EQ(weakest.Compare(a, b), 0);
}

TEST_F(AttackerBaseTest, APriorityScoreSumsTheTraitTerms) {
  const std::vector<Creature*> c = Walkers({0, 1, 2, 3, 4});
  AttackerBase* base = MakeAttacker({1});
  auto* attacker = dynamic_cast<Attacker*>(base);
  ASSERT_NE(attacker, nullptr);
  const TargetPriorityComparer none(engine::Ref<UpgradeHost>(base->GetOwner()), engine::Ref<Attacker>(attacker));
  EXPECT_EQ(none.Score(*c[0]), 0.0f);
  attacker->bouncing = true;  // + 50: burn not running, with upgrade 1
  attacker->slowing = true;   // + 50: slow not running
  EXPECT_EQ(none.Score(*c[0]), 100.0f);
  attacker->preferCrowds = true;  // + 10 for each other live creature within 15: all five stand at the start
  EXPECT_EQ(none.Score(*c[0]), 140.0f);
  EXPECT_EQ(none.Compare(engine::Ref<Creature>(c[0]), engine::Ref<Creature>(c[1])), 0);
}

TEST_F(AttackerBaseTest, ACooldownOfMinusTwoAndAHalfFiresThreeShotsAndLeavesHalfASecond) {
  const std::vector<Creature*> c = Walkers({0});
  AttackerBase* attacker = MakeAttacker();
  attacker->ResetStats();
  attacker->inRange.emplace_back(c[0]);
  attacker->targets.emplace_back(c[0]);
  attacker->cooldown = -2.5f;
  attacker->TryFire();
  ASSERT_EQ(attacker->pendingShots.size(), 1u);
  EXPECT_EQ(attacker->pendingShots[0].shots, 3);
  EXPECT_FLOAT_EQ(attacker->cooldown, 0.5f);
  // A second volley at the same target merges into its entry.
  attacker->QueueShots(engine::Ref<Creature>(c[0]), attacker->projectilePrefab, 2);
  ASSERT_EQ(attacker->pendingShots.size(), 1u);
  EXPECT_EQ(attacker->pendingShots[0].shots, 5);
  // Nothing to fire at: the cooldown climbs back by the frame time.
  attacker->targets.clear();
  attacker->inRange.clear();
  StepFrames(1, kFrame);  // a frame's game-clock time to add
  attacker->cooldown = -0.01f;
  attacker->TryFire();
  EXPECT_FLOAT_EQ(attacker->cooldown, -0.01f + 1.0f / 16.0f);
}

TEST_F(AttackerBaseTest, ModesInstallTheirComparerAndAnUnknownModeIsStoredAndRaised) {
  AttackerBase* attacker = MakeAttacker();
  int raised = 0;
  struct Counter {
    int* n;
    void operator()() const { ++*n; }
  };
  attacker->modeChanged.Add(engine::Delegate<void()>::Lambda(Counter{&raised}));
  attacker->SetTargetMode(2);
  EXPECT_NE(dynamic_cast<const TargetValueAscendingComparer*>(attacker->modeComparer.get()), nullptr);
  attacker->SetTargetMode(7);
  EXPECT_EQ(attacker->targetMode, 7);
  EXPECT_NE(dynamic_cast<const TargetValueAscendingComparer*>(attacker->modeComparer.get()), nullptr);
  EXPECT_EQ(raised, 2);
}

template <typename T>
bool IsA(const std::shared_ptr<const TargetComparer>& comparer) {
  return dynamic_cast<const T*>(comparer.get()) != nullptr;
}

TEST_F(AttackerBaseTest, AStatResetKeepsTheModeAndRebuildsItsComparer) {
  struct Case {
    int mode;
    bool (*expected)(const std::shared_ptr<const TargetComparer>&);
  };
  const Case cases[] = {
      {0, &IsA<TargetKeepOrderComparer>},        {1, &IsA<TargetPriorityComparer>},
      {2, &IsA<TargetValueAscendingComparer>},   {3, &IsA<TargetValueDescendingComparer>},
      {7, &IsA<TargetKeepOrderComparer>},  // an unknown mode falls back to keep-order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    AttackerBase* attacker = MakeAttacker();
    UpgradeHost* host = attacker->GetOwner();
    host->attackers.emplace_back(attacker);
    attacker->SetTargetMode(c.mode);
    int raised = 0;
    struct Counter {
      int* n;
      void operator()() const { ++*n; }
    };
    attacker->modeChanged.Add(engine::Delegate<void()>::Lambda(Counter{&raised}));
    const auto before = attacker->progressComparer;
    host->RefreshAttackers();  // the host's refresh runs the stat reset
    EXPECT_EQ(attacker->targetMode, c.mode);
    EXPECT_TRUE(c.expected(attacker->modeComparer));
    EXPECT_NE(attacker->progressComparer, before);
    EXPECT_TRUE(IsA<TargetVirtualValueComparer>(attacker->progressComparer));
    EXPECT_EQ(raised, 0);
  }
}

TEST_F(AttackerBaseTest, APriorityAttackerStillSortsByPriorityAfterARefresh) {
  // Creature 1 is further back but slowing favours it: its slow is not running, creature 0's is.
  const std::vector<Creature*> c = Walkers({0, 1});
  AttackerBase* base = MakeAttacker();
  auto* attacker = dynamic_cast<Attacker*>(base);
  ASSERT_NE(attacker, nullptr);
  UpgradeHost* host = attacker->GetOwner();
  host->attackers.emplace_back(attacker);
  attacker->slowing = true;
  attacker->SetTargetMode(1);
  host->RefreshAttackers();
  SlowEffect* slow = c[0]->GetTimedEffect<SlowEffect>();
  ASSERT_NE(slow, nullptr);
  slow->Apply(0, *host);
  ASSERT_TRUE(slow->IsRunning());
  attacker->inRange.emplace_back(c[0]);
  attacker->inRange.emplace_back(c[1]);
  attacker->SortTargets();
  ASSERT_EQ(attacker->inRange.size(), 2u);
  EXPECT_EQ(attacker->inRange[0].Get(), c[1]);
}

}  // namespace
}  // namespace gamecore

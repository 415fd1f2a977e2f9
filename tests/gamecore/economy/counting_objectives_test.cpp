// The counting objectives: what each counts, completion with its reward and replacement, and the
// locked ledger.
#include "gamecore/economy/counting_objectives.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/economy/economy_test_support.h"

namespace gamecore {
namespace {

// Restores one counting objective at a time from a saved record, raises game events and reads its
// progress, row, sounds and points. Handlers run inside the raise, so the checks follow it with no
// frame step. Completion takes the objective out of the registry and draws a replacement within
// the same event, which is why the generator is set beforehand where the replacement's kind
// matters. Powers and rewarded hosts are counted against a baseline taken at setup, so a test's
// order of creating, restoring and placing decides the result.
class CountingObjectivesTest : public testing::EconomyTest {
 protected:
  // The HUD and sounds must exist before an objective is restored, because the tests read its row
  // and the clips it plays. The ledger is static and is reset so that points can be checked as
  // absolute totals.
  void SetUp() override {
    EconomyTest::SetUp();
    MakeHud();
    MakeSounds();
    ScoreLedger::Reset();
  }

  // Restores a counting objective and returns it.
  template <class T>
  T* Restore(const CountingObjectiveRecord& record) {
    ObjectiveRegistry::RestoreCountingObjective(record);
    auto found = RegisteredOf<T>();
    // Null also covers two matches, so the callers' ASSERT_NE proves that exactly one objective of
    // the class is registered.
    return found.size() == 1 ? found[0] : nullptr;
  }

  // The generator set so that the next random counting objective is of this kind (with the
  // bonus flag on every kind is taken at the first draw).
  void NextDrawIs(int kind) {
    Layout().shape.expandingMap = true;
    // Walks through states until (5 x s) >> 32, plus 1, equals the kind. For kind 2 the walk stops
    // after 52 steps at s = 872436189: 5 x s is about 1.02 x 2^32, which gives 1 + 1. The kind
    // must be 1 to 5, since no state yields another value and the loop would not end.
    std::uint32_t s = 1;
    while (static_cast<int>((std::uint64_t{5} * s) >> 32) + 1 != kind) s += 0x01000193u;
    XorShiftRandom::SetState(s);
  }

  TilePowerBase* MakePower(bool fired) {
    auto* power = engine::GameObject::Create("Power")->AddComponent<TilePowerBase>();
    power->used = fired;
    return power;
  }

  // An upgrade host under a tile with a goal slot whose rewards hold `granted` unlockables.
  TileRewards* MakeRewardedHost(int granted) {
    // Each host gets its own column in row 20, away from the cells near the origin that the tests
    // use.
    HexTile* tile = testing::MakeTile(HexCell{static_cast<int>(hosts_++), 20});
    engine::GameObject* slotObject = engine::GameObject::Create("Slot", &tile->GetGameObject());
    auto* slot = slotObject->AddComponent<GoalSlot>();
    auto* rewards = slotObject->AddComponent<TileRewards>();
    slot->rewards = rewards;
    tile->goalSlot = slot;
    engine::GameObject::Create("Host", &tile->GetGameObject())->AddComponent<UpgradeHost>();
    for (int i = 0; i < granted; ++i) rewards->AddGranted(UnlockableFactory::Create(13));
    return rewards;
  }

  // Null is passed where the count comes from powers or hosts and the tile itself does not matter.
  static void Place(HexTile* tile) { GameplayEventHub::TilePlaced().Raise(tile); }

  std::size_t hosts_ = 0;
};

TEST_F(CountingObjectivesTest, CoveringTheLastMarkedObjectPaysAndTheReplacementMissesThatPlacement) {
  // The record holds the kind, the progress, the required count and the reward: kind 2, at 4 of 5,
  // paying 400. One more counted placement completes it.
  auto* objective = Restore<Objective12>(CountingObjectiveRecord{2, 4, 5, 400});
  ASSERT_NE(objective, nullptr);
  EXPECT_TRUE(RowOf(*objective)->SideObjectiveMark->ActiveSelf());
  EXPECT_FALSE(RowOf(*objective)->LevelObjectiveMark->ActiveSelf());
  const HexCell marsh{0, 0};
  HexGridRegistry::SetObjectAt(marsh, testing::MakeBoardObject(2));
  HexGridRegistry::SetObjectAt(HexCell{1, 0}, testing::MakeBoardObject(2));

  // A tile of another kind does not count.
  HexTile* plain = testing::MakeTile(HexCell{1, 0});
  // The cell does hold a marked object, so the tile's kind alone keeps this placement from
  // counting.
  plain->kind = 3;
  Place(plain);
  EXPECT_EQ(objective->Progress, 4);

  // Set before the placement because the replacement is drawn during it. Drawing kind 2 again
  // gives an objective that would count this same placement if it were already listening; its
  // progress of 0 shows that it was not.
  NextDrawIs(2);
  HexTile* connector = testing::MakeTile(marsh);
  connector->kind = 1;
  Place(connector);
  EXPECT_EQ(objective->Progress, 5);
  EXPECT_FALSE(ObjectiveRegistry::IsRegistered(*objective));
  // The objective has left the registry, but its row still exists and is only flagged as going.
  EXPECT_TRUE(RowOf(*objective)->Removing);
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 400);
  EXPECT_EQ(sounds->played, (std::vector<AudioClipRef>{"objectivePoints", "countingDone"}));
  const auto next = RegisteredOf<Objective12>();
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]->Progress, 0);
  // The replacement waits behind the restored objective's announcement.
  EXPECT_EQ(ObjectiveRegistry::AnnouncementCount(), 2u);
}

TEST_F(CountingObjectivesTest, FiredPowersCountFromSetupAndTogetherPerPlacement) {
  MakePower(true);
  MakePower(true);
  TilePowerBase* third = MakePower(false);
  TilePowerBase* fourth = MakePower(false);
  auto* objective = Restore<Objective13>(CountingObjectiveRecord{1, 0, 3, 400});
  ASSERT_NE(objective, nullptr);
  // The two powers fired before the restore become the baseline and add no progress.
  EXPECT_EQ(objective->LastFired, 2);
  // rfind from position 0 is a starts-with test, so the rest of the label is left open.
  EXPECT_EQ(LabelOf(*objective).rfind("Powers fired 0/3", 0), 0u);
  Place(nullptr);
  EXPECT_EQ(objective->Progress, 0);
  third->MarkUsed();
  fourth->MarkUsed();
  // Four fired powers less the baseline of 2 add 2 in a single placement.
  Place(nullptr);
  EXPECT_EQ(objective->Progress, 2);
  EXPECT_EQ(LabelOf(*objective).rfind("Powers fired 2/3", 0), 0u);
}

TEST_F(CountingObjectivesTest, ARestoredCountAtTwoOfThreeCompletesAtTheNextFire) {
  MakePower(true);
  auto* objective = Restore<Objective13>(CountingObjectiveRecord{1, 2, 3, 400});
  ASSERT_NE(objective, nullptr);
  // The power fired before the restore is in the baseline, so this adds 0 and the count stays at 2
  // of 3. The second power then adds 2 - 1 = 1 and completes it.
  Place(nullptr);
  EXPECT_TRUE(ObjectiveRegistry::IsRegistered(*objective));
  MakePower(true);
  Place(nullptr);
  EXPECT_FALSE(ObjectiveRegistry::IsRegistered(*objective));
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 400);
}

TEST_F(CountingObjectivesTest, TheLongestConnectorPathIsKept) {
  // The required 50 is above every length used, so the objective stays registered and its pointer
  // stays valid.
  auto* objective = Restore<Objective11>(CountingObjectiveRecord{3, 0, 50, 400});
  ASSERT_NE(objective, nullptr);
  auto placeWithPath = [](int kind, std::size_t length, HexCell cell) {
    HexTile* tile = testing::MakeTile(cell);
    tile->kind = kind;
    // The same tile fills every entry, since only the length of the group matters here.
    tile->groups.committedGroup.assign(length, engine::Ref<HexTile>(tile));
    Place(tile);
  };
  placeWithPath(1, 12, HexCell{0, 0});
  EXPECT_EQ(objective->Progress, 12);
  placeWithPath(2, 8, HexCell{1, 0});
  EXPECT_EQ(objective->Progress, 12);
  // A length of 40 would beat 12, so the unchanged progress shows that kind 3 is ignored.
  placeWithPath(3, 40, HexCell{2, 0});
  placeWithPath(1, 0, HexCell{3, 0});
  EXPECT_EQ(objective->Progress, 12);
}

TEST_F(CountingObjectivesTest, ALockedLedgerStillReplacesAndPlaysTheClipButPaysNothing) {
  auto* objective = Restore<Objective14>(CountingObjectiveRecord{4, 2, 3, 300});
  ASSERT_NE(objective, nullptr);
  ScoreLedger::Lock();
  ScoreLedger::SixSidesClosed().Raise();
  EXPECT_FALSE(ObjectiveRegistry::IsRegistered(*objective));
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 0);
  EXPECT_EQ(sounds->played, std::vector<AudioClipRef>{"countingDone"});
  // The replacement's kind is left to the seeded generator, so it is looked up by the base class.
  EXPECT_EQ(RegisteredOf<CountingObjectiveBase>().size(), 1u);
}

TEST_F(CountingObjectivesTest, ClosedTilesCountWithoutARow) {
  auto* objective = Restore<Objective14>(CountingObjectiveRecord{4, 0, 3, 300});
  ASSERT_NE(objective, nullptr);
  // Destroying the row empties the objective's reference to it. Counting must go on without it,
  // and LabelOf then returns an empty string.
  engine::Runtime::Current().DestroyImmediate(&RowOf(*objective)->GetGameObject());
  ScoreLedger::SixSidesClosed().Raise();
  ScoreLedger::SixSidesClosed().Raise();
  EXPECT_EQ(objective->Progress, 2);
  EXPECT_EQ(LabelOf(*objective), "");
}

TEST_F(CountingObjectivesTest, HostsRewardedBeforeSetupDoNotCount) {
  MakeRewardedHost(2);
  TileRewards* a = MakeRewardedHost(1);
  TileRewards* b = MakeRewardedHost(0);
  auto* objective = Restore<Objective15>(CountingObjectiveRecord{5, 0, 2, 300});
  ASSERT_NE(objective, nullptr);
  // The hosts hold 2, 1 and 0 grants, yet the baseline is 1: a single grant is not enough, and a
  // host counts once it has two.
  EXPECT_EQ(objective->LastCount, 1);
  a->AddGranted(UnlockableFactory::Create(13));
  Place(nullptr);
  EXPECT_EQ(objective->Progress, 1);
  b->AddGranted(UnlockableFactory::Create(13));
  b->AddGranted(UnlockableFactory::Create(13));
  // Two grants to the same host add one, taking the progress from 1 to the required 2.
  Place(nullptr);
  EXPECT_FALSE(ObjectiveRegistry::IsRegistered(*objective));
  EXPECT_EQ(ScoreLedger::GetObjectivePoints(), 300);
}

}  // namespace
}  // namespace gamecore

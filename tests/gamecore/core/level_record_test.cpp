// LevelRecord and SessionSnapshot: copies, resets and the stored JSON form.
#include "gamecore/core/level_record.h"

#include <gtest/gtest.h>

#include "engine/io/json_utility.h"
#include "tests/gamecore/core/level_record_sample.h"

namespace gamecore {
namespace {

// Compares the nested snapshot with a freshly built one as a whole, while the scalar checks pin
// literal values.
TEST(LevelRecord, DefaultsAreZeroWithFactorOne) {
  const LevelRecord record;
  EXPECT_EQ(record.lives, 0);
  EXPECT_EQ(record.factor, 1.0f);
  EXPECT_TRUE(record.extraIds.empty());
  EXPECT_TRUE(record.levelFlags.empty());
  EXPECT_FALSE(record.inProgress);
  EXPECT_EQ(record.snapshot, SessionSnapshot());
}

// Equality is checked first; then lists at several depths of the copy are changed and the source
// is read again, so a Clone that shared a list would fail here.
TEST(LevelRecord, CloneEqualsTheSourceIncludingRedrawsAndOwnsItsLists) {
  const LevelRecord source = testing::SampleRecord();
  LevelRecord copy = source.Clone();
  EXPECT_EQ(copy, source);
  EXPECT_EQ(copy.redraws, 3);  // resumed levels keep their redraws

  copy.extraIds.push_back(9);
  copy.levelFlags.clear();
  copy.layout.content.tiles.clear();
  // Edits an element in place instead of changing a size: the copy's first side goes from 1 to 8
  // and the source must still read 1.
  copy.snapshot.deck.pendingEntries[0].sidePattern[0] = 8;
  copy.snapshot.content.groups.clear();
  EXPECT_EQ(source.extraIds.size(), 2u);
  EXPECT_EQ(source.levelFlags.size(), 2u);
  EXPECT_EQ(source.layout.content.tiles.size(), 1u);
  EXPECT_EQ(source.snapshot.deck.pendingEntries[0].sidePattern[0], 1);
  EXPECT_EQ(source.snapshot.content.groups.size(), 1u);
}

// The expected record is a copy with the reset members set by hand. Comparing whole records
// catches a member that was missed as well as one reset by mistake, such as redraws, which must
// stay 3.
TEST(LevelRecord, ResetCountersTouchesOnlyTheCountersAndFlags) {
  LevelRecord record = testing::SampleRecord();
  LevelRecord expected = record;
  record.ResetCounters();
  expected.levelFlags.clear();
  expected.goalCounter = 0;
  expected.completedGoals = 0;
  expected.modePlacements = 0;
  expected.redrawAwards = 0;
  expected.objectMoves = 0;
  EXPECT_EQ(record, expected);
}

// Differs from ResetCounters in what survives: goalCounter stays 2 and completedGoals stays 5,
// while extraIds goes from {5, 6} to empty.
TEST(LevelRecord, ClearProgressTouchesOnlyTheFlagAndBothLists) {
  LevelRecord record = testing::SampleRecord();
  LevelRecord expected = record;
  record.ClearProgress();
  expected.inProgress = false;
  expected.extraIds.clear();
  expected.levelFlags.clear();
  EXPECT_EQ(record, expected);
}

TEST(LevelRecord, GoalCounter) {
  LevelRecord record;
  record.IncrementGoalCounter();
  record.IncrementGoalCounter();
  EXPECT_EQ(record.GetGoalCounter(), 2);
}

TEST(SessionSnapshot, CloneOfEmptyDeckListsGivesEmptyLists) {
  SessionSnapshot snapshot;
  // A value other than the default, so a Clone that just returned a new snapshot would fail the
  // last comparison.
  snapshot.boostFactor = 2.0f;
  const SessionSnapshot copy = snapshot.Clone();
  EXPECT_TRUE(copy.deck.pendingEntries.empty());
  EXPECT_TRUE(copy.deck.tileRecords.empty());
  EXPECT_EQ(copy, snapshot);
}

TEST(LevelRecord, GoldenJsonReadsAndRewritesByteIdentical) {
  // The stored form of SampleRecord(), member for member.
  const std::string kGoldenJson = testing::ReadTestData("level_record.json");
  // Compares text, so member order and number formatting are part of the stored form.
  EXPECT_EQ(engine::JsonUtility::ToJson(testing::SampleRecord()), kGoldenJson);
  const LevelRecord read = engine::JsonUtility::FromJson<LevelRecord>(kGoldenJson);
  EXPECT_EQ(read, testing::SampleRecord());
  EXPECT_EQ(engine::JsonUtility::ToJson(read), kGoldenJson);
}

TEST(LevelRecord, MissingMembersKeepTheDefaults) {
  // The nested snapshot is partial too: its lives becomes 2 and its other members must keep their
  // defaults.
  const LevelRecord read = engine::JsonUtility::FromJson<LevelRecord>(R"({"rounds":4,"snapshot":{"lives":2}})");
  LevelRecord expected;
  expected.rounds = 4;
  expected.snapshot.lives = 2;
  EXPECT_EQ(read, expected);
  // Pins the literal default, which the comparison above would miss if both sides changed
  // together.
  EXPECT_EQ(read.factor, 1.0f);
}

}  // namespace
}  // namespace gamecore

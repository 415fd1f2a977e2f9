// XorShiftRandom: the worked example, the bounds and restoring a saved state.
#include "gamecore/foundation/xor_shift_random.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using XorShiftRandomTest = gamecore::testing::GameTest;

// Checks the generator's arithmetic against numbers that can be worked out by hand. One static
// 32-bit state feeds the draws: Range and RangeBetween compute their result from the current state
// and then step it. Seed stores a stepped value while SetState stores the given one, so only
// SetState can resume a saved sequence.
TEST_F(XorShiftRandomTest, WorkedExampleAndSeedOfZero) {
  EXPECT_EQ(XorShiftRandom::State(), 0u);
  EXPECT_EQ(XorShiftRandom::Range(10), 0);  // unseeded: 0 stays 0
  EXPECT_EQ(XorShiftRandom::RangeBetween(3, 9), 3);
  EXPECT_EQ(XorShiftRandom::State(), 0u);

  // With the xorshift32 shifts 13, 17 and 5, 1 becomes 8193, stays 8193, and ends as 8193 xor
  // 262176 = 270369.
  EXPECT_EQ(XorShiftRandom::Seed(1), 270369);
  EXPECT_EQ(XorShiftRandom::Range(10), 0);  // floor(270369 x 10 / 2^32)
  EXPECT_EQ(XorShiftRandom::State(), XorShiftRandom::Step(270369));
  // Seed 0 gives the same value as seed 1, as stepping from 0 would stay at 0.
  EXPECT_EQ(XorShiftRandom::Seed(0), 270369);
}

TEST_F(XorShiftRandomTest, DrawsUseTheStateBeforeTheStep) {
  XorShiftRandom::Seed(12345);
  const std::uint32_t s = XorShiftRandom::State();
  // The product needs 64 bits; its upper half is the state scaled to 0..999.
  EXPECT_EQ(XorShiftRandom::Range(1000), static_cast<std::int32_t>((std::uint64_t{s} * 1000) >> 32));
  EXPECT_EQ(XorShiftRandom::State(), XorShiftRandom::Step(s));

  const std::uint32_t before = XorShiftRandom::State();
  EXPECT_EQ(XorShiftRandom::Range(0), 0);
  // A bound of 0 still uses up a draw, so later values shift just as after any other call.
  EXPECT_EQ(XorShiftRandom::State(), XorShiftRandom::Step(before));
  EXPECT_EQ(XorShiftRandom::RangeBetween(5, 5), 5);

  for (int i = 0; i < 2000; ++i) {
    const std::int32_t negative = XorShiftRandom::Range(-7);
    // A negative bound turns the range around: results run from -7 to 0.
    EXPECT_GE(negative, -7);
    EXPECT_LE(negative, 0);
    const std::int32_t between = XorShiftRandom::RangeBetween(-3, 4);
    EXPECT_GE(between, -3);
    EXPECT_LT(between, 4);
    // This span is 4294967295, more than a signed 32-bit value holds, so a narrow subtraction
    // would overflow.
    const std::int32_t wide = XorShiftRandom::RangeBetween(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
  }
}

TEST_F(XorShiftRandomTest, SameSeedSameSequence) {
  auto run = [] {
    // Seeding inside the lambda makes each run independent of what was drawn before it.
    XorShiftRandom::Seed(99);
    std::vector<std::int32_t> draws;
    for (int i = 0; i < 50; ++i) draws.push_back(i % 2 == 0 ? XorShiftRandom::Range(100) : XorShiftRandom::RangeBetween(10, 20));
    return draws;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(XorShiftRandomTest, RestoringASavedStateRepeatsTheNextDraws) {
  XorShiftRandom::Seed(424242);
  for (int i = 0; i < 1000; ++i) XorShiftRandom::Range(10);  // a state with its top bit set is likely by now
  while ((XorShiftRandom::State() & 0x80000000u) == 0) XorShiftRandom::Range(10);
  const auto saved = static_cast<std::int32_t>(XorShiftRandom::State());  // the record's signed field
  // Makes sure the sign bit is set, the case where a signed field could spoil the round trip; the
  // cast back restores the same 32 bits.
  ASSERT_LT(saved, 0);

  std::vector<std::int32_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(XorShiftRandom::Range(1000));

  XorShiftRandom::SetState(static_cast<std::uint32_t>(saved));
  EXPECT_EQ(XorShiftRandom::State(), static_cast<std::uint32_t>(saved));
  std::vector<std::int32_t> again;
  for (int i = 0; i < 20; ++i) again.push_back(XorShiftRandom::Range(1000));
  EXPECT_EQ(first, again);

  // Seed would step once more and so not repeat them.
  XorShiftRandom::Seed(saved);
  EXPECT_NE(XorShiftRandom::State(), static_cast<std::uint32_t>(saved));

  XorShiftRandom::SetState(0);  // 0 would return 0 for ever
  EXPECT_EQ(XorShiftRandom::State(), 1u);
}

}  // namespace
}  // namespace gamecore

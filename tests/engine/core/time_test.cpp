// Frame time under the host's injected delta, and the engine's random source.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/time.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using TimeTest = testing::RuntimeTest;

// Three host frames of 2 seconds each show that the limit is applied before the scale. At scale 2
// the delta is cut to 1/3 and then doubled to 2/3; scaling first would have given 1/3.
TEST_F(TimeTest, LongHostFrameIsCappedOnlyForScaledDelta) {
  struct Case {
    float scale;
    float expectedScaled;
  };
  for (const Case c : {Case{1.0f, 1.0f / 3.0f}, Case{0.0f, 0.0f}, Case{2.0f, 2.0f / 3.0f}}) {
    SCOPED_TRACE(c.scale);
    Time::SetTimeScale(c.scale);
    StepFrames(1, 2.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.expectedScaled);
  }
  // With the limit raised above the 2 second step nothing is cut, so the earlier 1/3 came from the
  // limit alone.
  Time::SetMaximumDeltaTime(5.0f);
  Time::SetTimeScale(1.0f);
  StepFrames(1, 2.0);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 2.0f);
}

TEST_F(TimeTest, SumsFrameCountAndHostClock) {
  const auto before = Time::FrameCount();
  Time::SetTimeScale(0.5f);
  // Four steps of 0.25 make 1.0 unscaled and, at scale 0.5, 0.5 scaled second.
  StepFrames(4, 0.25);
  EXPECT_EQ(Time::FrameCount(), before + 4);
  EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
  EXPECT_DOUBLE_EQ(Time::ScaledTime(), 0.5);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(Time::UtcNow().time_since_epoch()).count(),
            1767225600);
  EXPECT_EQ(Time::LocalNow(), Time::UtcNow()) << "the fixture's host runs at UTC";
  // Local now is the host's UTC now moved by the host's offset.
  Time::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1000)); },
                 std::chrono::hours(2));
  EXPECT_EQ(Time::UtcNow().time_since_epoch(), std::chrono::seconds(1000));
  EXPECT_EQ(Time::LocalNow().time_since_epoch(), std::chrono::seconds(1000 + 7200));
  // The warning is expected before the call that logs it. The refused -1 leaves the 0.5 set above.
  ExpectLog(LogType::Warning, "zero or positive");
  Time::SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(TimeTest, RandomIsSeededAndRangesHoldTheirBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);

  // The upper bound of the integer range is left out: 3 must not turn up in 3000 draws, while 0, 1
  // and 2 all must.
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
  for (int i = 0; i < 1000; ++i) {
    // The float overload may return either bound, hence the inclusive checks.
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}

}  // namespace
}  // namespace engine

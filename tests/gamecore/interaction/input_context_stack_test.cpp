// The input-context stack: tops, pops by the owner only, the change event and pausing ids.
#include "gamecore/interaction/input_context_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using InputContextStackTest = gamecore::testing::GameTest;

// Records (the id the event carried, the top the listener read).
std::vector<std::pair<std::int32_t, std::int32_t>>& Seen() {
  // The listener is a plain function and cannot carry state, so its records live in a static. They
  // outlast a test, which is why the tests clear them.
  static std::vector<std::pair<std::int32_t, std::int32_t>> seen;
  return seen;
}
// Reads the top inside the callback. The second number therefore shows that the stack has already
// changed when the event is raised.
void Record(std::int32_t previous) { Seen().emplace_back(previous, InputContextStack::GetCurrent()); }

TEST_F(InputContextStackTest, PushesAndPopsRaiseTheIdThatLeftTheTop) {
  using Events = std::vector<std::pair<std::int32_t, std::int32_t>>;
  // One row of the table. The rows share one stack and build on each other, so adding or moving a
  // row changes what the later ones must expect.
  struct Step {
    const char* what;
    bool push;
    std::int32_t id;
    std::int32_t topAfter;
    Events raised;  // (argument, top read by the listener)
  };
  // Starts from gameplay over the base.
  const std::vector<Step> steps = {
      {"push 5 over 1", true, 5, 5, {{1, 5}}},
      {"pop 5", false, 5, 1, {{5, 1}}},
      {"push 2 under 5", true, 2, 2, {{1, 2}}},
      {"push 5 over 2", true, 5, 5, {{2, 5}}},
      {"pop 2 while 5 is on top", false, 2, 5, {}},
      {"pop 5", false, 5, 2, {{5, 2}}},
      {"push 2 again", true, 2, 2, {{2, 2}}},
      {"pop one 2", false, 2, 2, {{2, 2}}},
      {"pop the other 2", false, 2, 1, {{2, 1}}},
  };
  // An untouched stack already reads as the base id 0, which does not count as gameplay.
  EXPECT_EQ(InputContextStack::GetCurrent(), 0);
  EXPECT_FALSE(InputContextStack::IsGameplayOnTop());
  // Pushed before the listener is added, so it leaves no record. It puts id 1 on top, which the
  // first step's event then carries.
  InputContextStack::Push(InputContext::Gameplay);
  EXPECT_TRUE(InputContextStack::IsGameplayOnTop());
  InputContextStack::ContextChanged().Add(&Record);
  for (const Step& step : steps) {
    Seen().clear();
    if (step.push) {
      InputContextStack::Push(step.id);
    } else {
      InputContextStack::PopIfTop(step.id);
    }
    EXPECT_EQ(InputContextStack::GetCurrent(), step.topAfter) << step.what;
    // Compares the complete list, so a missing or doubled event fails too. Pushing 2 over 2 still
    // raises {2, 2}, while popping 2 under 5 raises nothing and leaves that 2 in place.
    EXPECT_EQ(Seen(), step.raised) << step.what;
  }
  // The event is reached through a static call, so a listener left on it could go on recording
  // changes made outside this test.
  InputContextStack::ContextChanged().Remove(&Record);
  Seen().clear();
}

TEST_F(InputContextStackTest, TheEmptiedStackReadsBaseAndPopsNothingMore) {
  InputContextStack::PopIfTop(InputContext::Base);
  EXPECT_EQ(InputContextStack::GetCurrent(), 0);
  InputContextStack::ContextChanged().Add(&Record);
  // The listener was added after the first pop, so an event here could only come from popping a
  // stack with nothing left to remove.
  InputContextStack::PopIfTop(InputContext::Base);
  EXPECT_TRUE(Seen().empty());
  InputContextStack::ContextChanged().Remove(&Record);
  Seen().clear();
}

TEST(InputContextExtensionsTest, PausingIds) {
  // Runs from below the base id to one past the largest pausing id, 16, so both ends and the gaps
  // between pausing ids are checked.
  for (std::int32_t id = -1; id <= 17; ++id) {
    const bool pausing = id == 2 || id == 3 || id == 5 || id == 10 || id == 12 || id == 16;
    EXPECT_EQ(InputContextExtensions::IsPausingContext(id), pausing) << id;
  }
}

}  // namespace
}  // namespace gamecore

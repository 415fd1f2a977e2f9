// The test harness catches what it promises to catch.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/events/event.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using testing::ProbeComponent;
using testing::RuntimeHarness;

// Looks for the text anywhere in any of the problems, so the tests pin the telling part of a
// report and not its full wording.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  for (const auto& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

// The baseline for the tests below: plain logs and warnings need no declaration. The harness is a
// local here, so its findings can be inspected instead of failing the test.
TEST(RuntimeHarnessTest, CleanRunHasNoProblems) {
  RuntimeHarness h;
  GameObject::Create("go")->AddComponent<ProbeComponent>();
  Debug::Log("fine");
  Debug::LogWarning("also fine");
  h.StepFrames(2);
  EXPECT_TRUE(h.Finish().empty());
}

// Declarations are checked both ways: an error nobody announced and an announced warning that did
// not come are separate problems.
TEST(RuntimeHarnessTest, CatchesUndeclaredErrorAndMissingDeclaredLog) {
  RuntimeHarness h;
  Debug::LogError("surprise");
  h.ExpectLog(LogType::Warning, "never said");
  const auto problems = h.Finish();
  EXPECT_TRUE(Mentions(problems, "undeclared Error log: surprise"));
  EXPECT_TRUE(Mentions(problems, "'never said'"));
}

TEST(RuntimeHarnessTest, DeclaredLogsAreMatchedByCount) {
  RuntimeHarness h;
  h.ExpectLog(LogType::Error, "twice", 2);
  Debug::LogError("twice 1");
  Debug::LogError("twice 2");
  Debug::LogError("twice 3");
  const auto problems = h.Finish();
  // Two of the three errors use up the declaration in order, so one problem is left and it names
  // the third.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(Mentions(problems, "twice 3"));
}

// An engine object that no game object owns, so the test alone decides how long it lives.
class LooseAsset : public Object {
 public:
  LooseAsset() : Object("loose") {}
};

TEST(RuntimeHarnessTest, CatchesLeakedObjectAndStaticListener) {
  // The asset and the event are declared outside the block so that both outlive the harness and
  // are still there when Finish looks for leftovers.
  std::unique_ptr<LooseAsset> leaked;
  Event<int> hub("TestHub::Changed");
  {
    RuntimeHarness h;
    leaked = std::make_unique<LooseAsset>();
    hub.Add(Event<int>::Listener::Lambda([](int) {}));
    const auto problems = h.Finish();
    EXPECT_TRUE(Mentions(problems, "'loose' (LooseAsset)"));
    EXPECT_TRUE(Mentions(problems, "TestHub::Changed still has 1 listener"));
  }
  // Cleaned up only after the harness is gone, since doing it earlier would remove what the test
  // wants found.
  leaked.reset();
  hub.RemoveAllListeners();
}

TEST(RuntimeHarnessTest, TeardownRunsDisableAndDestroyEverywhere) {
  // Shared with the probe, because Finish destroys the probe and the entries it writes on the way
  // out are read afterwards.
  auto journal = std::make_shared<std::vector<std::string>>();
  {
    RuntimeHarness h;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    auto* p = child->AddComponent<ProbeComponent>();
    p->journal = journal;
    h.StepFrames(1);
    // Drops the entries of startup and of the first frame, so only what the teardown causes
    // remains.
    journal->clear();
    EXPECT_TRUE(h.Finish().empty());
  }
  EXPECT_EQ(*journal, (std::vector<std::string>{"probe:OnDisable", "probe:OnDestroy"}));
}

TEST(RuntimeHarnessTest, StepUntilStopsAtTheCap) {
  RuntimeHarness h;
  int frames = 0;
  auto* p = GameObject::Create("go")->AddComponent<ProbeComponent>();
  p->onUpdate = [&](ProbeComponent&) { ++frames; };
  EXPECT_TRUE(h.StepUntil([&] { return frames == 3; }, 10));
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(h.StepUntil([] { return false; }, 5));
  // The first call stopped after 3 frames as soon as its condition held, and the second used up
  // its cap of 5, which gives 8.
  EXPECT_EQ(frames, 8);
}

using FixtureTest = testing::RuntimeTest;

TEST_F(FixtureTest, StepUntilFailsNamingThePredicateAtTheCap) {
  const auto start = Time::FrameCount();
  // The failure is the expected result here, so it is caught and compared. The message quotes the
  // condition as written in the source.
  EXPECT_NONFATAL_FAILURE(TW_STEP_UNTIL(Time::FrameCount() > start + 100, 3),
                          "'Time::FrameCount() > start + 100' still false after 3 frames");
  EXPECT_EQ(Time::FrameCount(), start + 3);
  // Two more frames reach start + 5. The cap counts from this call, not from the start of the
  // test.
  TW_STEP_UNTIL(Time::FrameCount() == start + 5, 10);
  EXPECT_EQ(Time::FrameCount(), start + 5);
}

TEST(RuntimeHarnessTest, EachHarnessHasItsOwnDataFolder) {
  std::filesystem::path first;
  {
    RuntimeHarness h;
    first = h.DataFolder();
    EXPECT_TRUE(std::filesystem::is_directory(first));
  }
  // The folder goes with the harness itself, even though Finish was not called here.
  EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
}  // namespace engine

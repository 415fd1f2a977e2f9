// Coroutines on host components: start, order, stopping, exceptions, children and handles.
#include "engine/coro/coroutine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/coro/coroutine_scheduler.h"
#include "engine/coro/waits.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Adds nothing to Component; the tests only need a concrete type to start coroutines on.
class Host : public Component {};

// Counts its own destructions and catches a second destruction of the same value.
struct Tracker {
  // Copies and moves count as made too, so made equals destroyed exactly when no tracker is left
  // alive. The counts are shared and outlive the trackers, which lets a test read them after a
  // coroutine frame is gone.
  struct Counts {
    int made = 0;
    int destroyed = 0;
    int doubleDestroyed = 0;
  };
  std::shared_ptr<Counts> counts;
  // Cleared by the first destruction, so a second one on the same object is counted apart and
  // doesn't raise destroyed.
  bool alive = true;

  explicit Tracker(std::shared_ptr<Counts> c) : counts(std::move(c)) { ++counts->made; }
  Tracker(const Tracker& other) : counts(other.counts) { ++counts->made; }
  // Copies the pointer instead of moving it, because the moved-from tracker is destroyed later and
  // still needs the counts.
  Tracker(Tracker&& other) noexcept : counts(other.counts) { ++counts->made; }
  Tracker& operator=(const Tracker&) = delete;
  ~Tracker() {
    if (!alive) {
      ++counts->doubleDestroyed;
      return;
    }
    alive = false;
    ++counts->destroyed;
  }
};

// Takes its arguments by value, since the coroutine outlives the call and a reference could
// dangle. It writes before each wait: started in frame 0 with 3 frames it writes 0, 1 and 2, then
// ends in frame 3's step. With 0 frames it ends at once and writes nothing.
Coroutine RecordEachFrame(Journal journal, std::string label, int frames) {
  for (int i = 0; i < frames; ++i) {
    journal->push_back(label + std::to_string(Time::FrameCount()));
    co_await NextFrame();
  }
}

// Keeps two trackers alive while it waits, the parameter in the coroutine frame and the local. The
// loop never ends, so only destroying the frame from outside releases them.
Coroutine HoldTracker(Tracker tracker, Journal journal) {
  Tracker local(tracker.counts);
  journal->push_back("holding");
  while (true) co_await NextFrame();
}

Coroutine Throwing(Journal journal) {
  journal->push_back("child runs");
  co_await NextFrame();
  throw std::runtime_error("child failed");
}

// The child starts when it is awaited, and its exception comes out of that co_await inside the try
// block. When the parent doesn't catch, the rethrow leaves the coroutine and the last entry is
// never written.
Coroutine ParentOf(Journal journal, bool catches) {
  auto child = Throwing(journal);
  try {
    co_await child;
    journal->push_back("parent after child");
  } catch (const std::runtime_error& e) {
    if (!catches) throw;
    journal->push_back(std::string("caught ") + e.what());
  }
  journal->push_back("parent ends");
}

class CoroutineTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    object = GameObject::Create("host");
    host = object->AddComponent<Host>();
  }
  // Empties the journal as it returns it, so each check sees only what was written since the one
  // before.
  std::vector<std::string> Take() {
    auto copy = *journal;
    journal->clear();
    return copy;
  }

  GameObject* object = nullptr;
  Host* host = nullptr;
  Journal journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(CoroutineTest, IsLazyUntilStartedAndThenRunsToItsFirstWait) {
  // Calling the function only builds the coroutine. Its body hasn't begun, so nothing is written
  // yet.
  Coroutine made = RecordEachFrame(journal, "a", 2);
  EXPECT_TRUE(journal->empty());
  EXPECT_FALSE(made.IsStarted());
  // Starting runs the body inside this call up to its first wait, so the entry for frame 0 is
  // there before any step.
  const CoroutineHandle handle = host->StartCoroutine(std::move(made));
  EXPECT_EQ(Take(), (std::vector<std::string>{"a0"}));
  EXPECT_TRUE(handle.IsRunning());
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1"}));
  // This step resumes after the second wait, finds the loop finished and ends without an entry.
  StepFrames(1);
  EXPECT_FALSE(handle.IsRunning());
  // A handle whose coroutine has ended still differs from an empty one.
  EXPECT_NE(handle, CoroutineHandle());
}

Coroutine StartsAnother(Host* host, Journal journal) {
  journal->push_back("outer before");
  // The inner coroutine runs to its first wait inside this call, so its entry lands between the
  // two outer ones instead of waiting for the next step.
  host->StartCoroutine(RecordEachFrame(journal, "inner", 1));
  journal->push_back("outer after");
  co_return;
}

TEST_F(CoroutineTest, OneStartedFromAnotherRunsToItsFirstWaitAtOnce) {
  host->StartCoroutine(StartsAnother(host, journal));
  EXPECT_EQ(Take(), (std::vector<std::string>{"outer before", "inner0", "outer after"}));
}

TEST_F(CoroutineTest, ResumeInStartOrder) {
  host->StartCoroutine(RecordEachFrame(journal, "a", 3));
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartCoroutine(RecordEachFrame(journal, "b", 3));
  // The first and third coroutines share a host and the second has another. The order a, b, c
  // shows that resuming follows start order over all hosts; going host by host would give a, c, b.
  host->StartCoroutine(RecordEachFrame(journal, "c", 3));
  Take();
  StepFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

TEST_F(CoroutineTest, HostDestroyedMidWaitDestroysTheLocalsOnce) {
  auto counts = std::make_shared<Tracker::Counts>();
  const CoroutineHandle handle = host->StartCoroutine(HoldTracker(Tracker(counts), journal));
  StepFrames(2);
  // Passing the tracker along makes temporaries, so the total made isn't fixed. Only the
  // difference is checked: all but two must be gone.
  EXPECT_EQ(counts->destroyed, counts->made - 2);  // the parameter copy and the local are alive
  // Destroy takes effect during a later step, so a frame is run before the counts are read.
  runtime().Destroy(object);
  StepFrames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(counts->destroyed, counts->made);
  EXPECT_EQ(counts->doubleDestroyed, 0);
  // Further steps must neither resume the dead coroutine nor release its locals again.
  StepFrames(2);
  EXPECT_EQ(counts->destroyed, counts->made);
}

TEST_F(CoroutineTest, DeactivatingTheObjectStopsButDisablingTheComponentDoesNot) {
  const CoroutineHandle kept = host->StartCoroutine(RecordEachFrame(journal, "a", 100));
  // Disabling the component leaves its coroutines alone: the step still resumes this one and it
  // writes a1.
  host->SetEnabled(false);
  StepFrames(1);
  EXPECT_TRUE(kept.IsRunning());
  EXPECT_EQ(journal->back(), "a1");
  // A disabled component may still start coroutines.
  const CoroutineHandle second = host->StartCoroutine(RecordEachFrame(journal, "b", 100));
  EXPECT_TRUE(second.IsRunning());

  // Deactivating the object ends both coroutines within the call, before any step.
  object->SetActive(false);
  EXPECT_FALSE(kept.IsRunning());
  EXPECT_FALSE(second.IsRunning());
  // Activating the object again doesn't bring stopped coroutines back. The old entries are dropped
  // first, so anything left after the step would be new.
  object->SetActive(true);
  Take();
  StepFrames(1);
  EXPECT_TRUE(journal->empty());
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectLogsAnErrorAndStartsNothing) {
  ExpectLog(LogType::Error, "is inactive");
  // The start is refused before the body runs, so the handle is invalid and even the entry for
  // frame 0 is missing.
  object->SetActive(false);
  const CoroutineHandle handle = host->StartCoroutine(RecordEachFrame(journal, "a", 1));
  EXPECT_FALSE(handle.IsValid());
  EXPECT_TRUE(journal->empty());
}

TEST_F(CoroutineTest, UncaughtChildExceptionIsLoggedOnceAndEndsBoth) {
  ExpectLog(LogType::Exception, "child failed", 1);
  // The child throws in frame 1's step and the parent rethrows. The exception passes through two
  // coroutines but must be logged once, when it leaves the outermost.
  const CoroutineHandle handle = host->StartCoroutine(ParentOf(journal, false));
  StepFrames(3);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(Take(), (std::vector<std::string>{"child runs"}));
  EXPECT_EQ(harness().CountLogs(LogType::Exception, "child failed"), 1);
}

TEST_F(CoroutineTest, CaughtChildExceptionIsNotLogged) {
  host->StartCoroutine(ParentOf(journal, true));
  // The caught exception ends only the child. The parent goes on in the same step, and nothing
  // reaches the log.
  StepFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"child runs", "caught child failed", "parent ends"}));
  EXPECT_EQ(harness().CountLogs(LogType::Exception, "child failed"), 0);
}

Coroutine StopsItself(Host* host, std::shared_ptr<CoroutineHandle> self, Journal journal,
                      Tracker tracker) {
  // The handle is filled in only after StartCoroutine returns, and the body has already run to its
  // first wait by then. This wait makes sure *self is set before it is read.
  co_await NextFrame();
  (void)tracker;
  // The running body can't be destroyed under itself, so the stop only marks it. The code goes on
  // to the next co_await, where the frame is destroyed and the last entry is never reached.
  host->StopCoroutine(*self);
  journal->push_back("still running after the stop");
  co_await NextFrame();
  journal->push_back("never");
}

TEST_F(CoroutineTest, StopFromInsideTakesEffectAtTheNextSuspension) {
  auto counts = std::make_shared<Tracker::Counts>();
  // Shared between the test and the coroutine, because the coroutine needs its own handle, which
  // exists only once it has been started.
  auto self = std::make_shared<CoroutineHandle>();
  *self = host->StartCoroutine(StopsItself(host, self, journal, Tracker(counts)));
  StepFrames(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"still running after the stop"}));
  EXPECT_FALSE(self->IsRunning());
  EXPECT_EQ(counts->destroyed, counts->made);
}

// Awaits a handle to a coroutine that was started on its own. This only waits for the end, while
// awaiting a Coroutine object starts it as a child and passes on its exception.
Coroutine WaitsOn(CoroutineHandle target, Journal journal) {
  co_await target;
  journal->push_back("waiter resumed at " + std::to_string(Time::FrameCount()));
}

Coroutine ThrowsAfterFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  throw std::runtime_error("target failed");
}

TEST_F(CoroutineTest, WaitOnAHandleResumesInTheStepAfterThatOneEnds) {
  ExpectLog(LogType::Exception, "target failed", 1);
  const CoroutineHandle target = host->StartCoroutine(ThrowsAfterFrames(2));
  host->StartCoroutine(WaitsOn(target, journal));
  // The waiter was started after the target and comes later in each step, yet it doesn't resume in
  // the step in which the target ends, only in the next.
  StepFrames(2);  // the target ends in frame 2's step
  EXPECT_TRUE(journal->empty());
  StepFrames(1);
  // Resumed normally: it is not handed the target's exception.
  EXPECT_EQ(Take(), (std::vector<std::string>{"waiter resumed at 3"}));
}

TEST_F(CoroutineTest, WaitOnAHandleResumesWhenThatOneIsStoppedOrItsHostGoes) {
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  const CoroutineHandle stopped = host->StartCoroutine(RecordEachFrame(journal, "x", 100));
  const CoroutineHandle orphaned = other->StartCoroutine(RecordEachFrame(journal, "y", 100));
  host->StartCoroutine(WaitsOn(stopped, journal));
  host->StartCoroutine(WaitsOn(orphaned, journal));
  host->StartCoroutine(WaitsOn(CoroutineHandle(), journal));  // not running: goes on at once
  EXPECT_EQ(journal->back(), "waiter resumed at 0");
  StepFrames(1);
  // One target is stopped and the other loses its host, both between frames 1 and 2. Either way
  // the wait counts as over, and both waiters resume in frame 2.
  host->StopCoroutine(stopped);
  runtime().DestroyImmediate(&other->GetGameObject());
  Take();
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"waiter resumed at 2", "waiter resumed at 2"}));
}

Coroutine ChildTakingByValue(Tracker tracker) {
  co_await NextFrame();
  (void)tracker;
}

Coroutine ParentPassingByValue(std::shared_ptr<Tracker::Counts> counts) {
  Tracker argument(counts);
  // The argument is copied into the child's own frame while the original stays in the parent's.
  // Each frame must destroy only its own tracker.
  auto child = ChildTakingByValue(argument);
  co_await child;
}

TEST_F(CoroutineTest, ChildByValueArgumentIsDestroyedExactlyOnce) {
  auto counts = std::make_shared<Tracker::Counts>();
  const CoroutineHandle handle = host->StartCoroutine(ParentPassingByValue(counts));
  StepFrames(2);
  EXPECT_FALSE(handle.IsRunning());
  // Makes sure that copies were really made; otherwise equal counts would prove little.
  EXPECT_GT(counts->made, 1);
  EXPECT_EQ(counts->destroyed, counts->made);
  EXPECT_EQ(counts->doubleDestroyed, 0);
}

Coroutine FinishesAtOnce(std::shared_ptr<std::vector<std::uintptr_t>> frames) {
  // Records where the running body sits on the machine stack, as an integer so that addresses can
  // be subtracted. If each resume nested inside the one before, the addresses would drift apart.
  frames->push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  co_return;
}

Coroutine AwaitsManyChildren(std::shared_ptr<std::vector<std::uintptr_t>> frames, int count) {
  for (int i = 0; i < count; ++i) {
    auto child = FinishesAtOnce(frames);
    co_await child;
  }
}

TEST_F(CoroutineTest, TenThousandChildrenFinishingAtOnceDoNotGrowTheStack) {
  auto frames = std::make_shared<std::vector<std::uintptr_t>>();
  // No child ever waits, so all 10000 start and finish inside this one call, before any step.
  const CoroutineHandle handle = host->StartCoroutine(AwaitsManyChildren(frames, 10000));
  EXPECT_FALSE(handle.IsRunning());
  ASSERT_EQ(frames->size(), 10000u);
  const auto [low, high] = std::minmax_element(frames->begin(), frames->end());
  // The addresses must lie within 256 bytes of each other. Even 16 bytes of growth per child would
  // add up to about 160000.
  EXPECT_LT(*high - *low, 256u);
}

// Each level awaits the next one down, and only the deepest waits for a frame. The addresses are
// recorded after the waits, so they come in while the chain unwinds from the deepest level
// outwards.
Coroutine Chain(int depth, std::shared_ptr<std::vector<std::uintptr_t>> frames) {
  if (depth == 0) {
    co_await NextFrame();
  } else {
    auto child = Chain(depth - 1, frames);
    co_await child;
  }
  frames->push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
}

TEST_F(CoroutineTest, AChainOfTenThousandFinishingInOneStepUnwindsWithoutGrowingTheStack) {
  auto frames = std::make_shared<std::vector<std::uintptr_t>>();
  const CoroutineHandle handle = host->StartCoroutine(Chain(10000, frames));
  EXPECT_TRUE(frames->empty());
  StepFrames(1);
  EXPECT_FALSE(handle.IsRunning());
  // Depths 10000 down to 0 make 10001 coroutines, and all of them finish in the single step above.
  ASSERT_EQ(frames->size(), 10001u);
  const auto [low, high] = std::minmax_element(frames->begin(), frames->end());
  EXPECT_LT(*high - *low, 256u);
}

Coroutine AwaitsTwice(Journal journal) {
  // With 0 frames the child finishes at once and writes nothing. The first await succeeds, the
  // second throws, and the journal stays empty.
  auto child = RecordEachFrame(journal, "child", 0);
  co_await child;
  co_await child;
  journal->push_back("never");
}

TEST_F(CoroutineTest, ACoroutineStartsOnlyOnce) {
  ExpectLog(LogType::Exception, "only be started once");
  host->StartCoroutine(AwaitsTwice(journal));
  EXPECT_TRUE(journal->empty());

  // An empty Coroutine is refused with an error and an invalid handle, whereas the second start
  // above raised an exception.
  ExpectLog(LogType::Error, "empty");
  EXPECT_FALSE(host->StartCoroutine(Coroutine()).IsValid());
}

Coroutine DestroysItsOwnHost(GameObject* object, Journal journal, Tracker tracker) {
  (void)tracker;
  co_await NextFrame();
  // The host goes away while this body is running. The frame, which holds the journal and the
  // tracker, has to last until the next co_await, so the entry below can still be written.
  Runtime::Current().DestroyImmediate(object);
  journal->push_back("runs on after its host is gone");
  co_await NextFrame();
  journal->push_back("never");
}

TEST_F(CoroutineTest, AHostDestroyedFromItsOwnCoroutineEndsItAtTheNextSuspension) {
  auto counts = std::make_shared<Tracker::Counts>();
  const CoroutineHandle handle =
      host->StartCoroutine(DestroysItsOwnHost(object, journal, Tracker(counts)));
  StepFrames(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"runs on after its host is gone"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(counts->destroyed, counts->made);
  EXPECT_EQ(counts->doubleDestroyed, 0);
}

TEST_F(CoroutineTest, StoppingFromOutsideDestroysTheFrameAtOnce) {
  auto counts = std::make_shared<Tracker::Counts>();
  const CoroutineHandle handle = host->StartCoroutine(HoldTracker(Tracker(counts), journal));
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  other->StopCoroutine(handle);  // another host's handle: ignored
  EXPECT_TRUE(handle.IsRunning());
  // The coroutine is suspended, so stopping it destroys its frame within the call. The counts
  // match without any step in between.
  host->StopCoroutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(counts->destroyed, counts->made);
  host->StopCoroutine(handle);  // twice is harmless
  host->StartCoroutine(HoldTracker(Tracker(counts), journal));
  host->StartCoroutine(HoldTracker(Tracker(counts), journal));
  // RunningCount takes a host to count only that host's coroutines; without one it counts them
  // all, which must be none after StopAllCoroutines.
  EXPECT_EQ(runtime().Coroutines().RunningCount(*host), 2u);
  host->StopAllCoroutines();
  EXPECT_EQ(runtime().Coroutines().RunningCount(), 0u);
  EXPECT_EQ(counts->destroyed, counts->made);
}

class StartsInOnDestroy : public Component {
 public:
  Journal journal;
  CoroutineHandle started;

 protected:
  // Starts a coroutine while its host is already being destroyed. The journal has to be set before
  // that, because the body writes to it right away.
  void OnDestroy() override { started = StartCoroutine(RecordEachFrame(journal, "late", 5)); }
};

TEST_F(CoroutineTest, ACoroutineStartedInOnDestroyGoesWithItsHost) {
  auto* late = GameObject::Create("late")->AddComponent<StartsInOnDestroy>();
  late->journal = journal;
  runtime().Destroy(&late->GetGameObject());
  StepFrames(3);
  // Destroy was called in frame 0 and OnDestroy ran in frame 1's step, hence late1. The coroutine
  // asked for five frames but ended with its host after its first entry.
  EXPECT_EQ(Take(), (std::vector<std::string>{"late1"}));
  EXPECT_EQ(runtime().Coroutines().RunningCount(), 0u);
}

// Uses a plain TEST with its own harness, so that the problems reported by Finish can be checked
// instead of failing a fixture.
TEST(CoroutineFixtureTest, ACoroutineFrameOutlivingTheRuntimeIsReported) {
  Journal journal = std::make_shared<std::vector<std::string>>();
  // Declared outside the block so that it still holds its unstarted frame when the harness
  // finishes. Even a coroutine that never ran counts as outliving the runtime.
  Coroutine kept;
  std::vector<std::string> problems;
  {
    testing::RuntimeHarness harness;
    kept = RecordEachFrame(journal, "a", 1);
    problems = harness.Finish();
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("coroutine frame(s) outlived"), std::string::npos);
}

}  // namespace
}  // namespace engine

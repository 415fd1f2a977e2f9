// Tests of CoroutineRunner under the injected frame clock.
#include "gamecore/foundation/coroutine_runner.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::Delegate;
using gamecore::testing::GameTest;

// A plain target for delayed calls: counts its hits and when they came.
struct Counter {
  int hits = 0;
  // Stays at -1 until the first hit.
  double lastAt = -1.0;
  void Hit() {
    ++hits;
    lastAt = engine::Time::ScaledTime();
  }
};

// The delegate holds the counter's address, so the counter must outlive any call still waiting.
// Delegates built from the same counter count as the same action, those from different counters do
// not; FindPendingCall and the restarting of timers depend on this.
Delegate<void()> HitOf(Counter& counter) { return Delegate<void()>::Member<&Counter::Hit>(&counter); }

// The body does not begin when this function is called but when a runner starts it, which is why
// the journal stays empty if Run refuses the routine. The journal is passed as a shared pointer by
// value, so the suspended routine keeps it alive.
engine::Coroutine WaitFrames(int frames, std::shared_ptr<std::vector<std::string>> journal) {
  journal->push_back("routine start");
  for (int i = 0; i < frames; ++i) {
    auto next = engine::NextFrame();
    co_await next;
  }
  journal->push_back("routine end");
}

class CoroutineRunnerTest : public GameTest {
 protected:
  CoroutineRunner* MakeRunner(const char* name = "Runner") {
    return engine::GameObject::Create(name)->AddComponent<CoroutineRunner>();
  }
};

TEST_F(CoroutineRunnerTest, SecondRunnerWarnsAndRemovesItself) {
  ExpectLog(engine::LogType::Warning, "a second runner on 'Second' removes itself");
  CoroutineRunner* first = MakeRunner("First");
  auto* secondObject = engine::GameObject::Create("Second");
  secondObject->AddComponent<CoroutineRunner>();
  // The surplus component is looked for after a frame has passed, so its removal may be completed
  // within that frame.
  StepFrames(1);
  EXPECT_EQ(CoroutineRunner::Instance().Get(), first);
  EXPECT_EQ(secondObject->GetComponent<CoroutineRunner>(), nullptr);
  EXPECT_FALSE(secondObject->IsPendingDestroy());  // only the component goes
}

TEST_F(CoroutineRunnerTest, CallingTheSameActionAgainRestartsItsTimer) {
  MakeRunner();
  Counter a;
  CoroutineRunner::CallAfter(HitOf(a), 2.0f);
  StepFrames(4, 0.25);  // t = 1
  CoroutineRunner::CallAfter(HitOf(a), 2.0f);
  // The second call takes over the existing entry. Two entries here would mean two hits, one at 2
  // and one at 3.
  ASSERT_EQ(CoroutineRunner::PendingCalls().size(), 1u);
  EXPECT_EQ(CoroutineRunner::PendingCalls()[0]->Delay, 2.0f);
  StepFrames(6, 0.25);  // t = 2.5: the first timer would have fired at 2
  EXPECT_EQ(a.hits, 0);
  StepFrames(8, 0.25);  // t = 4.5
  EXPECT_EQ(a.hits, 1);
  // The second call came at t = 1 with a delay of 2, so it is due at 3; one frame of 0.25 is
  // allowed for noticing it.
  EXPECT_GE(a.lastAt, 3.0);
  EXPECT_LE(a.lastAt, 3.25);
  EXPECT_TRUE(CoroutineRunner::PendingCalls().empty());
}

TEST_F(CoroutineRunnerTest, SameFunctionOnTwoObjectsSchedulesTwoCalls) {
  MakeRunner();
  Counter a;
  Counter b;
  CoroutineRunner::CallAfter(HitOf(a), 1.0f);
  CoroutineRunner::CallAfter(HitOf(b), 1.0f);
  EXPECT_EQ(CoroutineRunner::PendingCalls().size(), 2u);
  EXPECT_NE(CoroutineRunner::FindPendingCall(HitOf(a)), CoroutineRunner::FindPendingCall(HitOf(b)));
  StepFrames(10, 0.25);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 1);
}

TEST_F(CoroutineRunnerTest, TimeScaleZeroHoldsADelayedCall) {
  MakeRunner();
  Counter a;
  engine::Time::SetTimeScale(0.0f);
  CoroutineRunner::CallAfter(HitOf(a), 0.5f);
  // Six unscaled seconds pass, twelve times the delay, while scaled time stands still.
  StepFrames(60, 0.1);
  EXPECT_EQ(a.hits, 0);
  EXPECT_NE(CoroutineRunner::FindPendingCall(HitOf(a)), nullptr);
  engine::Time::SetTimeScale(1.0f);
  // Seven frames of 0.1 give 0.7 scaled seconds, enough for the full delay of 0.5 counted from the
  // moment time runs again.
  StepFrames(7, 0.1);
  EXPECT_EQ(a.hits, 1);
}

TEST_F(CoroutineRunnerTest, RunWithoutARoutineGivesAHandleThatNeverRuns) {
  MakeRunner();
  bool completed = false;
  // An empty coroutine still yields a handle, unlike a missing runner, for which Run returns null.
  // Callers can therefore attach a callback, though it will not be called.
  std::shared_ptr<RunHandle> handle = CoroutineRunner::Run(engine::Coroutine());
  ASSERT_NE(handle, nullptr);
  handle->OnComplete([&] { completed = true; });
  EXPECT_FALSE(handle->IsRunning());
  StepFrames(3);
  EXPECT_FALSE(handle->IsRunning());
  EXPECT_FALSE(completed);
}

TEST_F(CoroutineRunnerTest, CompletionCallbackRunsAfterTheRoutine) {
  MakeRunner();
  auto journal = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<RunHandle> handle = CoroutineRunner::Run(WaitFrames(2, journal));
  ASSERT_NE(handle, nullptr);
  handle->OnComplete([journal] { journal->push_back("complete"); });
  EXPECT_TRUE(handle->IsRunning());
  // The routine runs up to its first wait inside Run, before any frame is stepped. The callback
  // can still be attached afterwards because two frames of waiting remain.
  EXPECT_EQ(*journal, (std::vector<std::string>{"routine start"}));
  StepFrames(4);
  EXPECT_FALSE(handle->IsRunning());
  EXPECT_EQ(*journal, (std::vector<std::string>{"routine start", "routine end", "complete"}));
}

TEST_F(CoroutineRunnerTest, StopCancelsOnlyTheCompletionCallback) {
  MakeRunner();
  auto journal = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<RunHandle> handle = CoroutineRunner::Run(WaitFrames(2, journal));
  handle->OnComplete([journal] { journal->push_back("complete"); });
  CoroutineRunner::Stop(handle);
  // The handle reports the stop at once, yet the routine itself runs on to its end. Code that must
  // not continue after Stop needs a check of its own.
  EXPECT_FALSE(handle->IsRunning());
  StepFrames(4);
  EXPECT_EQ(*journal, (std::vector<std::string>{"routine start", "routine end"}));
}

TEST_F(CoroutineRunnerTest, WithoutARunnerEverythingWarns) {
  // One warning for each of the three static calls below: Run, Stop and CallAfter.
  ExpectLog(engine::LogType::Warning, "was not started");
  ExpectLog(engine::LogType::Warning, "was not stopped");
  ExpectLog(engine::LogType::Warning, "a delayed call was dropped");
  auto journal = std::make_shared<std::vector<std::string>>();
  EXPECT_EQ(CoroutineRunner::Run(WaitFrames(1, journal)), nullptr);
  CoroutineRunner::Stop(nullptr);
  Counter a;
  CoroutineRunner::CallAfter(HitOf(a), 1.0f);
  EXPECT_TRUE(CoroutineRunner::PendingCalls().empty());
  EXPECT_TRUE(journal->empty());
}

TEST_F(CoroutineRunnerTest, EntryOfADestroyedRunnerIsScheduledAnewOnTheNextOne) {
  CoroutineRunner* first = MakeRunner("First");
  Counter a;
  CoroutineRunner::CallAfter(HitOf(a), 1.0f);
  runtime().DestroyImmediate(&first->GetGameObject());
  StepFrames(30, 0.1);
  EXPECT_EQ(a.hits, 0);
  // The pending list is not owned by the runner: the entry outlives it, although nothing is left
  // to drive its timer in the three seconds stepped above.
  ASSERT_EQ(CoroutineRunner::PendingCalls().size(), 1u);

  MakeRunner("Second");
  CoroutineRunner::CallAfter(HitOf(a), 1.0f);
  // The leftover entry is for the same action, so it must be taken over and given a new timer.
  // Treating it as still running would mean the action never fires; adding a second one would
  // leave the old entry behind.
  EXPECT_EQ(CoroutineRunner::PendingCalls().size(), 1u);
  StepFrames(12, 0.1);
  EXPECT_EQ(a.hits, 1);
  EXPECT_TRUE(CoroutineRunner::PendingCalls().empty());
}

TEST_F(CoroutineRunnerTest, ThrowingActionKeepsItsEntry) {
  ExpectLog(engine::LogType::Exception, "delayed boom");
  MakeRunner();
  Delegate<void()> action = Delegate<void()>::Lambda([] { throw std::runtime_error("delayed boom"); });
  CoroutineRunner::CallAfter(action, 0.1f);
  StepFrames(3, 0.1);
  // A call that succeeds is removed from the list, but the exception leaves the action before that
  // happens, so the entry stays with its routine still set.
  ASSERT_NE(CoroutineRunner::FindPendingCall(action), nullptr);
  EXPECT_TRUE(CoroutineRunner::FindPendingCall(action)->Routine.has_value());
}

}  // namespace
}  // namespace gamecore

// Tests of ThreadDispatcher: the worker, the main-thread drain and the quit.
#include "gamecore/foundation/thread_dispatcher.h"

#include <pthread.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using gamecore::testing::GameTest;

// What the callbacks saw, shared with the worker.
struct Journal {
  // Guards the three vectors, which the worker fills while the test thread polls Count.
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::vector<std::string> threadNames;

  // Takes the thread's name and id on the calling thread, so the entry describes whichever thread
  // ran the callback. The three vectors grow under one lock and index i means the same call in
  // each.
  void Record(int index) {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    std::lock_guard lock(mutex);
    order.push_back(index);
    threads.push_back(std::this_thread::get_id());
    threadNames.emplace_back(name);
  }
  // Tests wait on this before they read the vectors directly: once the expected count is seen
  // under the lock, the entries are complete and no queued callback is left to add more.
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return order.size();
  }
};

// The worker runs on the wall clock; wait for it with a cap.
bool WaitFor(const std::function<bool()>& predicate) {
  // A callback that never runs makes the wait return false after 10 seconds, so the test fails
  // instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ThreadDispatcherTest : public GameTest {
 protected:
  // Adding the component is enough to make it the current instance; the tests use it right away
  // without stepping a frame.
  ThreadDispatcher* MakeDispatcher(const char* name = "Dispatcher") {
    return engine::GameObject::Create(name)->AddComponent<ThreadDispatcher>();
  }
};

TEST_F(ThreadDispatcherTest, BackgroundCallbacksRunInQueueOrderOnTheNamedWorker) {
  ThreadDispatcher* dispatcher = MakeDispatcher();
  ASSERT_EQ(ThreadDispatcher::Instance().Get(), dispatcher);
  // Callbacks hold the journal by shared pointer, so one that is still queued when an assertion
  // leaves the test does not write to a dead local.
  auto journal = std::make_shared<Journal>();
  for (int i = 0; i < 3; ++i) {
    ThreadDispatcher::Instance()->EnqueueBackground([journal, i] { journal->Record(i); });
  }
  ASSERT_TRUE(WaitFor([&] { return journal->Count() == 3; }));
  EXPECT_EQ(journal->order, (std::vector<int>{0, 1, 2}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(journal->threads[i], std::this_thread::get_id());
    // Together with the check above: one single worker ran them, and it was not the test's thread.
    EXPECT_EQ(journal->threads[i], journal->threads[0]);
    EXPECT_EQ(journal->threadNames[i], ThreadDispatcher::kWorkerThreadName);
  }
}

TEST_F(ThreadDispatcherTest, TheLastDispatcherToWakeIsTheInstanceAndEachSurvivesLoads) {
  ThreadDispatcher* first = MakeDispatcher("First");
  ThreadDispatcher* second = MakeDispatcher("Second");
  // The later dispatcher takes over the instance without ending the earlier one, which keeps its
  // worker.
  EXPECT_EQ(ThreadDispatcher::Instance().Get(), second);
  for (ThreadDispatcher* dispatcher : {first, second}) {
    EXPECT_EQ(dispatcher->GetGameObject().SceneHandle(), engine::SceneManager::kSurvivorsHandle);
    EXPECT_TRUE(dispatcher->HasWorker());
  }
}

TEST_F(ThreadDispatcherTest, CallbackQueuedDuringTheDrainRunsInTheSameFrame) {
  ThreadDispatcher* dispatcher = MakeDispatcher();
  std::vector<std::string> ran;
  dispatcher->EnqueueMain([&] {
    ran.push_back("first");
    ThreadDispatcher::Instance()->EnqueueMain([&] { ran.push_back("queued by first"); });
  });
  // EnqueueMain only queues, even when called on the main thread; the frame step runs it.
  EXPECT_TRUE(ran.empty());
  StepFrames(1);
  // The drain goes on until the queue is empty, including entries added while it runs. A callback
  // that queues itself again each time would therefore keep the frame from ending.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued by first"}));
  StepFrames(1);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ThreadDispatcherTest, MainCallbackQueuedFromTheWorkerRunsOnTheMainThread) {
  ThreadDispatcher* dispatcher = MakeDispatcher();
  std::atomic<bool> handedBack{false};
  // Needs no lock: the callback writes it on the main thread during StepFrames, and the test reads
  // it there afterwards.
  std::thread::id ranOn;
  dispatcher->EnqueueBackground([&] {
    ThreadDispatcher::Instance()->EnqueueMain([&] { ranOn = std::this_thread::get_id(); });
    // Set after EnqueueMain, so once the flag is seen the callback is already in the main queue
    // and a single frame must run it.
    handedBack = true;
  });
  ASSERT_TRUE(WaitFor([&] { return handedBack.load(); }));
  StepFrames(1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ThreadDispatcherTest, ThrowingMainCallbackLeavesTheFrameAndTheRestRunNext) {
  ExpectLog(engine::LogType::Exception, "main boom");
  ThreadDispatcher* dispatcher = MakeDispatcher();
  int later = 0;
  dispatcher->EnqueueMain([] { throw std::runtime_error("main boom"); });
  dispatcher->EnqueueMain([&] { ++later; });
  StepFrames(1);
  // The exception ends the drain for this frame. The throwing callback has already left the queue;
  // if it stayed, it would throw again in the next frame and the second would never run.
  EXPECT_EQ(later, 0);
  StepFrames(1);
  EXPECT_EQ(later, 1);
}

TEST_F(ThreadDispatcherTest, ThrowingBackgroundCallbackIsReportedAndTheNextOneRuns) {
  ExpectLog(engine::LogType::Exception, "a background callback failed: runtime_error: save failed");
  ThreadDispatcher* dispatcher = MakeDispatcher();
  auto journal = std::make_shared<Journal>();
  dispatcher->EnqueueBackground([] { throw std::runtime_error("save failed"); });
  dispatcher->EnqueueBackground([journal] { journal->Record(1); });
  // The worker keeps queue order, so the entry from the second callback shows that the throw
  // neither ended the thread nor blocked the queue.
  ASSERT_TRUE(WaitFor([&] { return journal->Count() == 1; }));
  StepFrames(1);  // the report reaches the log stream on the main thread
  EXPECT_EQ(harness().CountLogs(engine::LogType::Exception, "save failed"), 1);
}

TEST_F(ThreadDispatcherTest, QuitRunsTheQueuedCallbacksThenJoinsTheWorker) {
  ThreadDispatcher* dispatcher = MakeDispatcher();
  auto journal = std::make_shared<Journal>();
  dispatcher->EnqueueBackground([journal] {
    // Holds the worker long enough that the four following callbacks are normally still waiting
    // when Quit is called.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    journal->Record(0);
  });
  for (int i = 1; i <= 4; ++i) dispatcher->EnqueueBackground([journal, i] { journal->Record(i); });
  engine::Application::Quit();
  EXPECT_TRUE(dispatcher->IsStopRequested());
  EXPECT_FALSE(dispatcher->HasWorker());
  // Read without waiting, because Quit returns only after the worker has emptied its queue and
  // been joined.
  EXPECT_EQ(journal->order, (std::vector<int>{0, 1, 2, 3, 4}));
  // No restart: later work waits for a worker that never comes.
  dispatcher->EnqueueBackground([journal] { journal->Record(99); });
  // Gives a worker started by mistake time to run the callback; the count must stay at the five
  // entries from before the quit.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(journal->Count(), 5u);
}

TEST_F(ThreadDispatcherTest, DestroyingTheDispatcherEndsItsWorker) {
  ThreadDispatcher* dispatcher = MakeDispatcher();
  auto journal = std::make_shared<Journal>();
  dispatcher->EnqueueBackground([journal] { journal->Record(0); });
  // Taken before the destruction, since the raw pointer must not be used afterwards while the
  // reference can still be asked whether its target lives.
  engine::Ref<ThreadDispatcher> ref = dispatcher;
  runtime().DestroyImmediate(&dispatcher->GetGameObject());
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(ThreadDispatcher::Instance().IsAlive());
  // No wait here either: destroying the object runs what was queued and ends the worker before it
  // returns.
  EXPECT_EQ(journal->Count(), 1u);
}

}  // namespace
}  // namespace gamecore

// JobSystem: batches, the inline mode, completion, errors, and the runtime completing jobs
// before it frees a destroyed object.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/jobs/job_system.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Runs jobs on worker threads and inline and expects the same outcome from both. The bodies record
// what they saw in locals captured by reference, and the test reads those locals after completion,
// which is what makes the reads valid. The mode belongs to JobSystem and not to a handle, so tests
// that loop over both modes set it at the top of each round. Several tests also check that nothing
// is left outstanding, since a job that outlived its test would write to dead locals.
class JobSystemTest : public testing::RuntimeTest {};

// Waits (at most two seconds) until count reaches target.
bool AwaitCount(const std::atomic<int>& count, int target) {
  const auto until = std::chrono::steady_clock::now() + 2s;
  // The count is read before the clock, so a target already reached succeeds without waiting.
  while (count.load() < target) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST_F(JobSystemTest, EveryIndexRunsOnceAndABatchStaysOnOneThreadInOrder) {
  for (const JobSystem::Mode mode : {JobSystem::Mode::Threaded, JobSystem::Mode::Inline}) {
    JobSystem::SetMode(mode);
    struct Run {
      std::thread::id thread;
      int order;
    };
    // Batches can run on several threads at once, so the map needs the lock; the order counter is
    // atomic and needs none.
    std::mutex mutex;
    std::map<std::size_t, std::vector<Run>> runs;
    std::atomic<int> order{0};
    // 103 indices in batches of 4 make 25 full batches and a last one holding 100, 101 and 102, so
    // an uneven tail is covered too.
    JobHandle job = JobSystem::ScheduleParallelFor(103, 4, [&](std::size_t i) {
      // The number is taken before the lock, so it tells when the index ran and not when its
      // thread got the mutex.
      const Run run{std::this_thread::get_id(), order++};
      std::lock_guard lock(mutex);
      runs[i].push_back(run);
    });
    job.Complete();
    EXPECT_TRUE(job.IsCompleted());
    // Reading the map without the lock is fine from here on, because Complete returns after the
    // last body has finished.
    ASSERT_EQ(runs.size(), 103u);
    for (std::size_t i = 0; i < 103; ++i) {
      ASSERT_EQ(runs[i].size(), 1u) << i;
      // Indices divisible by 4 start a batch and have no tie to the one before. Index 5 is
      // compared with 4, but 4 is not compared with 3.
      if (i % 4 != 0) {
        EXPECT_EQ(runs[i][0].thread, runs[i - 1][0].thread) << i;
        // Greater, not greater by one: batches on other threads take numbers in between.
        EXPECT_GT(runs[i][0].order, runs[i - 1][0].order) << i;
      }
    }
  }
}

TEST_F(JobSystemTest, AnInlineJobRunsOnlyWhenCompletedInIndexOrderOnTheCaller) {
  JobSystem::SetMode(JobSystem::Mode::Inline);
  std::vector<std::size_t> seen;
  std::set<std::thread::id> threads;
  JobHandle job = JobSystem::ScheduleParallelFor(10, 3, [&](std::size_t i) {
    // No lock here, which works because the inline mode runs the body on the completing thread;
    // the set of thread ids below checks just that.
    seen.push_back(i);
    threads.insert(std::this_thread::get_id());
  });
  EXPECT_FALSE(job.IsCompleted());
  EXPECT_TRUE(JobSystem::HasOutstanding());
  // The body has not run between scheduling and completion, so inline work may rely on anything
  // the caller sets up before Complete.
  EXPECT_TRUE(seen.empty());
  job.Complete();
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_FALSE(JobSystem::HasOutstanding());
  job.Complete();  // a second completion runs nothing
  EXPECT_EQ(seen.size(), 10u);
}

TEST_F(JobSystemTest, NoWorkAndNoHandleCountAsCompleted) {
  EXPECT_TRUE(JobHandle{}.IsCompleted());
  JobHandle none;
  none.Complete();
  JobSystem::SetMode(JobSystem::Mode::Inline);
  // With a count of zero the job is complete at once, even inline, where a job with work would
  // wait for Complete.
  EXPECT_TRUE(JobSystem::ScheduleParallelFor(0, 4, [](std::size_t) { FAIL(); }).IsCompleted());
  EXPECT_FALSE(JobSystem::HasOutstanding());
}

TEST_F(JobSystemTest, BatchesOfOneJobRunAtOnce) {
  // With a single thread the first batch would wait two seconds for a partner that cannot start,
  // and the check would fail.
  if (JobSystem::Concurrency() < 2) GTEST_SKIP() << "one thread";
  std::atomic<int> arrived{0};
  std::atomic<int> metPartner{0};
  JobHandle job = JobSystem::ScheduleParallelFor(2, 1, [&](std::size_t) {
    ++arrived;
    // Both batches must be inside the body together. Run one after the other, the first would time
    // out and the second would find the count at 2, leaving metPartner at 1.
    if (AwaitCount(arrived, 2)) ++metPartner;
  });
  job.Complete();
  EXPECT_EQ(metPartner.load(), 2);
}

TEST_F(JobSystemTest, ABodysExceptionComesOutOfCompleteOnceAndCompleteAllLogsIt) {
  for (const JobSystem::Mode mode : {JobSystem::Mode::Threaded, JobSystem::Mode::Inline}) {
    JobSystem::SetMode(mode);
    std::atomic<int> ran{0};
    JobHandle job = JobSystem::ScheduleParallelFor(8, 2, [&](std::size_t i) {
      ++ran;
      // The batches are 0-1, 2-3, 4-5 and 6-7. Index 4 is counted before it throws and 5 is
      // skipped, which gives 7 runs out of 8.
      if (i == 4) throw std::runtime_error("batch fault");
    });
    EXPECT_THROW(job.Complete(), std::runtime_error);
    // The stored exception is handed out once, so completing again is harmless.
    EXPECT_NO_THROW(job.Complete());
    EXPECT_EQ(ran.load(), 7);  // the rest of the failing batch is skipped, the others run
  }
  // The handle is dropped, so nobody can receive the exception and CompleteAll has to log it. The
  // mode is still Inline from the loop's last round, so the body runs inside CompleteAll.
  JobSystem::ScheduleParallelFor(1, 1, [](std::size_t) { throw std::runtime_error("late fault"); });
  // Announced ahead of CompleteAll, because the log entry is made during that call.
  ExpectLog(LogType::Exception, "late fault");
  JobSystem::CompleteAll();
  EXPECT_FALSE(JobSystem::HasOutstanding());
}

// Three steps: the first fills 1000 values, a one-index step sums them and sets the third
// step's count from the sum, and the third checks every value the first wrote.
TEST_F(JobSystemTest, PhasedStepsRunInOrderAndSeeTheStepsBeforeThem) {
  for (const JobSystem::Mode mode : {JobSystem::Mode::Threaded, JobSystem::Mode::Inline}) {
    SCOPED_TRACE(mode == JobSystem::Mode::Inline ? "inline" : "threaded");
    JobSystem::SetMode(mode);
    std::vector<int> values(1000, 0);
    // The sum and the count are plain variables. They rely on a step finishing, with its writes
    // visible, before the next one starts.
    long long sum = 0;
    std::size_t thirdCount = 0;
    // There are more counters than the 25 expected runs, so a step that ran up to 15 indices too
    // far would be counted instead of writing outside the vector.
    std::vector<std::atomic<int>> thirdRuns(40);
    std::atomic<int> wrongValues{0};
    std::vector<JobPhase> phases(4);
    phases[0] = {[] { return std::size_t{1000}; }, 7, [&](std::size_t i) { values[i] = static_cast<int>(i) + 1; }};
    // An empty step in the middle must be passed over without ending the job.
    phases[1] = {[] { return std::size_t{0}; }, 1, [](std::size_t) { ADD_FAILURE() << "an empty step ran"; }};
    phases[2] = {[] { return std::size_t{1}; }, 1, [&](std::size_t) {
                   for (const int v : values) sum += v;
                   thirdCount = static_cast<std::size_t>(sum / 20000);  // 500500 / 20000 = 25
                 }};
    // The count is captured by reference and must be asked for after the summing step. Read at
    // scheduling time it would still be 0 and the step would not run.
    phases[3] = {[&] { return thirdCount; }, 2, [&](std::size_t i) {
                   ++thirdRuns[i];
                   // Striding by the count lets 25 indices cover the 1000 values: index 3 checks
                   // 3, 28, 53 and so on up to 978, 40 values in total.
                   for (std::size_t k = i; k < values.size(); k += thirdCount) {
                     if (values[k] != static_cast<int>(k) + 1) ++wrongValues;
                   }
                 }};
    JobHandle job = JobSystem::SchedulePhases(std::move(phases));
    job.Complete();
    EXPECT_TRUE(job.IsCompleted());
    EXPECT_EQ(sum, 500500);
    ASSERT_EQ(thirdCount, 25u);
    for (std::size_t i = 0; i < thirdRuns.size(); ++i) EXPECT_EQ(thirdRuns[i].load(), i < 25 ? 1 : 0) << i;
    EXPECT_EQ(wrongValues.load(), 0);
    EXPECT_FALSE(JobSystem::HasOutstanding());
  }
}

TEST_F(JobSystemTest, PhasedJobsEndAtAThrowingCountAndCountAsCompletedWhenEmpty) {
  for (const JobSystem::Mode mode : {JobSystem::Mode::Threaded, JobSystem::Mode::Inline}) {
    SCOPED_TRACE(mode == JobSystem::Mode::Inline ? "inline" : "threaded");
    JobSystem::SetMode(mode);
    for (const bool firstThrows : {false, true}) {
      std::atomic<int> ran{0};
      std::vector<JobPhase> phases(3);
      phases[0] = {[firstThrows]() -> std::size_t {
                     if (firstThrows) throw std::runtime_error("count fault");
                     return 5;
                   },
                   1, [&](std::size_t) { ++ran; }};
      phases[1] = {[]() -> std::size_t { throw std::runtime_error("count fault"); }, 1, [&](std::size_t) { ++ran; }};
      // Adding 100 per index makes a wrongly started third step stand out: after five runs of the
      // first it would give 505.
      phases[2] = {[] { return std::size_t{5}; }, 1, [&](std::size_t) { ran += 100; }};
      JobHandle job = JobSystem::SchedulePhases(std::move(phases), 3);
      EXPECT_THROW(job.Complete(), std::runtime_error);
      // If the first count throws, no body runs at all. Otherwise the first step's five bodies run
      // and the second step's count ends the job.
      EXPECT_EQ(ran.load(), firstThrows ? 0 : 5);
      EXPECT_FALSE(JobSystem::HasOutstanding());
    }
    // The second step stays default-constructed, and the job must still count as complete without
    // a call to Complete.
    std::vector<JobPhase> empty(2);
    empty[0] = {[] { return std::size_t{0}; }, 4, [](std::size_t) { ADD_FAILURE(); }};
    EXPECT_TRUE(JobSystem::SchedulePhases(std::move(empty)).IsCompleted());
    EXPECT_FALSE(JobSystem::HasOutstanding());
  }
}

// Records, when freed, whether the job reading it had finished.
class ReadByJob : public Component {
 public:
  std::atomic<bool>* finished = nullptr;
  // Null means nothing is recorded. When it is set, finished must be set too, because the
  // destructor then reads through both, and their targets must outlive the component.
  bool* finishedAtFree = nullptr;
  int value = 7;
  ~ReadByJob() override {
    if (finishedAtFree != nullptr) *finishedAtFree = finished->load();
  }
};

TEST_F(JobSystemTest, TheRuntimeCompletesJobsBeforeItFreesADestroyedObject) {
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "end of frame");
    std::atomic<bool> finished{false};
    bool finishedAtFree = false;
    auto* reader = GameObject::Create("Read")->AddComponent<ReadByJob>();
    reader->finished = &finished;
    reader->finishedAtFree = &finishedAtFree;
    std::atomic<int> sum{0};
    // The pointer is copied into the body, and the handle is dropped, so it is left to the runtime
    // to complete the job before the free.
    JobSystem::ScheduleParallelFor(1, 1, [&, reader](std::size_t) {
      // The pause keeps the job busy while the object is being destroyed. A runtime that did not
      // wait would free it first and finishedAtFree would stay false.
      std::this_thread::sleep_for(30ms);
      sum += reader->value;
      // Set last, after the component has been read, so a true value means the job no longer needs
      // the object.
      finished = true;
    });
    if (immediate) {
      runtime().DestroyImmediate(&reader->GetGameObject());
    } else {
      runtime().Destroy(&reader->GetGameObject());
      // Destroy leaves the free to the end of the frame, so one frame has to be stepped before the
      // flag is read.
      StepFrames(1);
    }
    EXPECT_TRUE(finishedAtFree);
    EXPECT_EQ(sum.load(), 7);
    EXPECT_FALSE(JobSystem::HasOutstanding());
  }
}

}  // namespace
}  // namespace engine

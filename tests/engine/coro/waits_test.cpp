// Every wait kind under the injected clock and time scale.
#include "engine/coro/waits.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Checks when each kind of coroutine wait resumes, by stepping frames by hand and recording the
// frame count at the moment a coroutine carries on. Small coroutines suspend on a wait and then
// write to a shared result or journal, which the test compares with the exact frames or order it
// expects. StartCoroutine runs a body at once up to its first suspension, so a wait begun before
// any step starts at frame 0. The journal is a shared_ptr because the coroutines and components
// that write to it hold their own references.
class Host : public Component {};

enum class Kind { NextFrame, Scaled, Unscaled, Until, While };

// Stores the frame count only once the chosen wait has ended, so a caller that still finds its
// initial value knows the coroutine is suspended. The two predicates are opposites, one true from
// frame 4 and the other true before it, so Until and While must resume in the same frame.
Coroutine WaitOnce(Kind kind, float seconds, std::shared_ptr<std::int64_t> resumedAt) {
  switch (kind) {
    case Kind::NextFrame: co_await NextFrame(); break;
    case Kind::Scaled: co_await WaitForSeconds(seconds); break;
    case Kind::Unscaled: co_await WaitForSecondsRealtime(seconds); break;
    case Kind::Until: co_await WaitUntil([] { return Time::FrameCount() >= 4; }); break;
    case Kind::While: co_await WaitWhile([] { return Time::FrameCount() < 4; }); break;
  }
  *resumedAt = Time::FrameCount();
}

class WaitsTest : public testing::RuntimeTest {
 protected:
  Host* NewHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

// Each case builds its own harness, so its frames count from 1 again; that is why this is a plain
// TEST without the fixture.
TEST(WaitsTableTest, EachWaitResumesInItsFrame) {
  struct Case {
    const char* name;
    Kind kind;
    float seconds;
    double dt;
    float timeScale;
    std::int64_t frame;  // -1: not within ten frames
  };
  // Scaled waits add up scaled deltas: 0.3 s at 0.1 s steps takes 3 frames, while at half speed
  // only 0.05 s counts per frame and it takes 6. In the capped case an uncapped 1 s step would end
  // the wait in frame 1; ending in frame 3 means less than half a second was counted per frame. A
  // wait of 0 s still takes one frame.
  const Case cases[] = {
      {"next frame", Kind::NextFrame, 0, 0.1, 1, 1},
      {"0.3 s scaled at 0.1 s steps", Kind::Scaled, 0.3f, 0.1, 1, 3},
      {"0 s scaled", Kind::Scaled, 0, 0.1, 1, 1},
      {"scaled at half speed", Kind::Scaled, 0.3f, 0.1, 0.5f, 6},
      {"scaled held by time scale 0", Kind::Scaled, 0.3f, 0.1, 0, -1},
      {"scaled capped by the maximum delta", Kind::Scaled, 1.0f, 1.0, 1, 3},
      {"unscaled at time scale 0", Kind::Unscaled, 0.3f, 0.1, 0, 3},
      {"unscaled 0 s", Kind::Unscaled, 0, 0.1, 0, 1},
      {"until", Kind::Until, 0, 0.1, 1, 4},
      {"while", Kind::While, 0, 0.1, 1, 4},
  };
  for (const Case& c : cases) {
    testing::RuntimeHarness h;
    Time::SetTimeScale(c.timeScale);
    auto resumedAt = std::make_shared<std::int64_t>(-1);
    GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(
        WaitOnce(c.kind, c.seconds, resumedAt));
    // Stops once the coroutine has written its frame. A wait still pending after ten frames leaves
    // -1, which is what the scaled case at time scale 0 expects.
    for (int frame = 1; frame <= 10 && *resumedAt < 0; ++frame) h.StepFrames(1, c.dt);
    EXPECT_EQ(*resumedAt, c.frame) << c.name;
    EXPECT_TRUE(h.Finish().empty()) << c.name;
  }
}

class Recorder : public Component {
 public:
  // Must be set before the first step, because Update and LateUpdate write through it without a
  // null check.
  Journal journal;

 protected:
  void Update() override { journal->push_back("Update " + std::to_string(Time::FrameCount())); }
  void LateUpdate() override {
    journal->push_back("LateUpdate " + std::to_string(Time::FrameCount()));
  }
};

Coroutine PhaseRecorder(Journal journal) {
  co_await NextFrame();
  journal->push_back("next frame " + std::to_string(Time::FrameCount()));
  co_await WaitForEndOfFrame();
  journal->push_back("end of frame " + std::to_string(Time::FrameCount()));
  // This wait begins inside the end-of-frame phase of frame 1 and must not be resumed by that same
  // phase, so it lands at the end of frame 2.
  co_await WaitForEndOfFrame();
  journal->push_back("end of frame " + std::to_string(Time::FrameCount()));
}

TEST_F(WaitsTest, FrameWaitsResumeBetweenUpdateAndLateUpdateAndEndOfFrameAfterBoth) {
  Journal journal = std::make_shared<std::vector<std::string>>();
  GameObject* go = GameObject::Create("recorder");
  go->AddComponent<Recorder>()->journal = journal;
  go->AddComponent<Host>()->StartCoroutine(PhaseRecorder(journal));
  StepFrames(2);
  EXPECT_EQ(*journal, (std::vector<std::string>{"Update 1", "next frame 1", "LateUpdate 1",
                                                "end of frame 1", "Update 2", "LateUpdate 2",
                                                "end of frame 2"}));
}

Coroutine WaitFromUpdate(Journal journal) {
  co_await WaitForSeconds(0.0f);
  journal->push_back("resumed " + std::to_string(Time::FrameCount()));
}

class StartsInUpdate : public Component {
 public:
  Journal journal;

 protected:
  void Update() override {
    // Frame waits resume after Update, so frame 2 still has a resume phase to come. The expected
    // "resumed 3" shows that a wait begun here, even one of 0 s, is not picked up by it.
    if (Time::FrameCount() == 2) StartCoroutine(WaitFromUpdate(journal));
  }
};

TEST_F(WaitsTest, AWaitStartedDuringAFrameCountsFromTheNextOne) {
  Journal journal = std::make_shared<std::vector<std::string>>();
  GameObject::Create("starter")->AddComponent<StartsInUpdate>()->journal = journal;
  StepFrames(4);
  EXPECT_EQ(*journal, (std::vector<std::string>{"resumed 3"}));
}

using FrameWait = decltype(NextFrame());

// Takes the wait by value, so the coroutine owns it for as long as it is suspended on it.
Coroutine AwaitsGiven(FrameWait wait, std::string label, Journal journal) {
  co_await wait;
  journal->push_back(label + " resumed " + std::to_string(Time::FrameCount()));
}

// Holds waits made before the first frame and awaits them from its Update in frame 2.
class AwaitsLater : public Component {
 public:
  Journal journal;
  std::vector<std::pair<std::string, FrameWait>> waits;

 protected:
  void Update() override {
    if (Time::FrameCount() != 2) return;
    // Moving empties the stored waits, which is fine because the frame check lets this loop run in
    // one frame only.
    for (auto& [label, wait] : waits) StartCoroutine(AwaitsGiven(std::move(wait), label, journal));
  }
};

// The waits are made at frame 0 but awaited in frame 2. A 0.1 s clock running since creation would
// already be over by then; counted from the await it needs one more 0.1 s step and ends in frame
// 3.
TEST_F(WaitsTest, AWaitMadeEarlierStartsItsClockWhenAwaited) {
  Journal journal = std::make_shared<std::vector<std::string>>();
  auto* later = GameObject::Create("later")->AddComponent<AwaitsLater>();
  later->journal = journal;
  later->waits.emplace_back("next frame", NextFrame());
  later->waits.emplace_back("0.1 s", WaitForSeconds(0.1f));
  later->waits.emplace_back("until", WaitUntil([] { return true; }));
  StepFrames(3, 0.1);
  EXPECT_EQ(*journal, (std::vector<std::string>{"next frame resumed 3", "0.1 s resumed 3",
                                                "until resumed 3"}));
}

Coroutine AwaitsOperation(std::shared_ptr<AsyncOperation> operation, Journal journal) {
  co_await operation;
  journal->push_back("done at " + std::to_string(Time::FrameCount()));
}

TEST_F(WaitsTest, AnAsyncOperationResumesInTheStepAfterItIsDoneAndANullOneAtOnce) {
  Journal journal = std::make_shared<std::vector<std::string>>();
  auto operation = std::make_shared<AsyncOperation>();
  Host* host = NewHost();
  host->StartCoroutine(AwaitsOperation(operation, journal));
  host->StartCoroutine(AwaitsOperation(nullptr, journal));
  // The null operation did not suspend, so its coroutine finished inside StartCoroutine, before
  // any frame.
  EXPECT_EQ(*journal, (std::vector<std::string>{"done at 0"}));
  StepFrames(2);
  // Completing happens between frames, while the count is 2. The journal entry says 3, so the
  // coroutine is resumed by the next step and not from inside Complete().
  operation->Complete();
  StepFrames(1);
  EXPECT_EQ(*journal, (std::vector<std::string>{"done at 0", "done at 3"}));
  // Already done: no wait at all.
  host->StartCoroutine(AwaitsOperation(operation, journal));
  EXPECT_EQ(journal->back(), "done at 3");
}

Coroutine PredicateThrows(Journal journal) {
  try {
    // The lambda needs its explicit bool return type, as a body that only throws would be deduced
    // as void. The exception surfaces from the co_await, so an ordinary try block in the coroutine
    // can catch it.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
  } catch (const std::runtime_error& e) {
    journal->push_back(e.what());
  }
}

TEST_F(WaitsTest, APredicateExceptionIsRethrownIntoTheWaitingCoroutine) {
  Journal journal = std::make_shared<std::vector<std::string>>();
  NewHost()->StartCoroutine(PredicateThrows(journal));
  StepFrames(1);
  EXPECT_EQ(*journal, (std::vector<std::string>{"bad predicate"}));
}

Coroutine WaitsOnFlag(std::shared_ptr<bool> flag, Journal journal) {
  auto raised = [flag] { return *flag; };
  co_await WaitUntil(raised);
  journal->push_back("flag seen at " + std::to_string(Time::FrameCount()));
}

TEST_F(WaitsTest, APredicateKeepsItsCapturesForExactlyAsLongAsItWaits) {
  Journal journal = std::make_shared<std::vector<std::string>>();
  auto flag = std::make_shared<bool>(false);
  NewHost()->StartCoroutine(WaitsOnFlag(flag, journal));
  StepFrames(2);
  EXPECT_EQ(flag.use_count(), 4);  // ours, the parameter, the named lambda, the wait's copy
  *flag = true;
  StepFrames(1);
  EXPECT_EQ(*journal, (std::vector<std::string>{"flag seen at 3"}));
  // The finished coroutine has released its parameter, its named lambda and the wait's copy,
  // leaving the test's own reference.
  EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
}  // namespace engine

// Comparable delegates and multicast events.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/events/event.h"
#include "tests/gamecore/input/allocation_counter.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using EventTest = testing::RuntimeTest;
using IntEvent = Event<int>;
using L = IntEvent::Listener;

// Checks how listeners are compared, kept in order, called and dropped by an event. Free
// functions, member functions of plain objects and components, and lambdas are added as listeners,
// and most leave a tagged entry in the fixture's trace, so a test can read off who ran, in what
// order and with which value. Free functions have no object to carry the trace, so they reach it
// through this global. It is set in SetUp and cleared in TearDown, and they may only be called
// between the two.
std::vector<std::string>* gTrace = nullptr;
void FreeA(int v) { gTrace->push_back("A" + std::to_string(v)); }
void FreeB(int v) { gTrace->push_back("B" + std::to_string(v)); }

// A listener target that is not a component. The event is given just its address, so the tests
// keep it alive while they raise.
struct Plain {
  std::vector<std::string>* trace;
  void OnValue(int v) { trace->push_back("plain" + std::to_string(v)); }
  void Other(int) {}
};

class Listener : public Component {
 public:
  std::vector<std::string>* trace = nullptr;
  void OnValue(int v) { trace->push_back("comp" + std::to_string(v)); }
};

class EventsTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    gTrace = &trace;
  }
  void TearDown() override {
    gTrace = nullptr;
    EventTest::TearDown();
  }
  std::vector<std::string> trace;
};

TEST_F(EventsTest, DelegateEquality) {
  // Same contents at different addresses: equality goes by the target's address, not its value.
  Plain p{&trace}, q{&trace};
  EXPECT_EQ(L(&FreeA), L(&FreeA));
  EXPECT_FALSE(L(&FreeA) == L(&FreeB));
  EXPECT_EQ(L::Member<&Plain::OnValue>(&p), L::Member<&Plain::OnValue>(&p));
  EXPECT_FALSE(L::Member<&Plain::OnValue>(&p) == L::Member<&Plain::OnValue>(&q));
  EXPECT_FALSE(L::Member<&Plain::OnValue>(&p) == L::Member<&Plain::Other>(&p));
  auto lambda = L::Lambda([](int) {});
  auto copy = lambda;
  EXPECT_EQ(lambda, copy);
  // A lambda equals its own copies but not another lambda with the same body.
  EXPECT_FALSE(lambda == L::Lambda([](int) {}));
  EXPECT_FALSE(lambda == L(&FreeA));
}

struct Judge {
  int limit = 0;
  bool Allows(int v) { return v <= limit; }
  bool Other(int) { return true; }
};

TEST_F(EventsTest, DelegateWithAResultAnswersAndComparesByTargetAndFunction) {
  using Rule = Delegate<bool(int)>;
  // Equal limits, so only the address can tell the two judges apart below.
  Judge a{3}, b{3};
  const Rule rule = Rule::Member<&Judge::Allows>(&a);
  EXPECT_TRUE(rule(3));
  EXPECT_FALSE(rule(4));
  EXPECT_EQ(rule, Rule::Member<&Judge::Allows>(&a));
  EXPECT_FALSE(rule == Rule::Member<&Judge::Allows>(&b));
  EXPECT_FALSE(rule == Rule::Member<&Judge::Other>(&a));
  EXPECT_FALSE(Rule()(1));  // an empty delegate answers the value-initialised result
  EXPECT_TRUE(Rule::Lambda([](int v) { return v > 0; })(1));
}

TEST_F(EventsTest, AddTwiceRunsTwiceAndRemoveTakesLastOccurrence) {
  IntEvent e;
  Plain p{&trace};
  e.Add(&FreeA);
  e.Add(L::Member<&Plain::OnValue>(&p));
  e.Add(&FreeA);
  e.Raise(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"A1", "plain1", "A1"}));
  trace.clear();
  // Taking the first A instead would leave [P, A], and the next raise would start with plain2.
  EXPECT_TRUE(e.Remove(&FreeA));  // [A, P, A] - A = [A, P]
  e.Add(&FreeB);
  e.Raise(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"A2", "plain2", "B2"}));
  EXPECT_FALSE(e.Remove(L::Lambda([](int) {})));
  EXPECT_EQ(e.ListenerCount(), 3u);
}

// The first raise works on [lambda, A], so A still runs after being removed and B, added
// meanwhile, does not. The second raise works on [lambda, B]; the B added during it would first
// run in a third raise.
TEST_F(EventsTest, RaiseUsesTheListAsItWasWhenItBegan) {
  IntEvent e;
  e.Add(L::Lambda([&](int) {
    trace.push_back("first");
    e.Remove(&FreeA);
    e.Add(&FreeB);
  }));
  e.Add(&FreeA);
  e.Raise(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "A1"}));
  trace.clear();
  e.Raise(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "B2"}));
  e.RemoveAllListeners();
}

TEST_F(EventsTest, ThrowingListenerStopsTheRaise) {
  IntEvent e;
  e.Add(&FreeA);
  e.Add(L::Lambda([](int) { throw std::runtime_error("listener failed"); }));
  e.Add(&FreeB);
  // The exception leaves Raise itself: A has already run, and B after it is not reached.
  EXPECT_THROW(e.Raise(1), std::runtime_error);
  EXPECT_EQ(trace, (std::vector<std::string>{"A1"}));
}

TEST_F(EventsTest, DestroyedComponentTargetIsSkipped) {
  IntEvent e;
  auto* c = GameObject::Create("go")->AddComponent<Listener>();
  c->trace = &trace;
  e.Add(L::Member<&Listener::OnValue>(c));
  e.Raise(1);
  runtime().DestroyImmediate(&c->GetGameObject());
  // The delegate was not removed by hand, yet raising with a destroyed target is allowed and calls
  // nothing.
  e.Raise(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"comp1"}));
}

TEST_F(EventsTest, RaiseAllocatesNothing) {
  IntEvent e;
  Plain p{&trace};
  auto* c = GameObject::Create("go")->AddComponent<Listener>();
  c->trace = &trace;
  int calls = 0;
  e.Add(&FreeA);
  e.Add(L::Member<&Plain::OnValue>(&p));
  e.Add(L::Member<&Listener::OnValue>(c));
  e.Add(L::Lambda([&calls](int) { ++calls; }));
  // This form also takes a component along with the lambda; with the component alive it runs like
  // the plain one, hence two calls.
  e.Add(L::Lambda(c, [&calls](int) { ++calls; }));
  // Makes room beforehand so that the listeners' own push_back calls do not grow the vector and
  // get counted against Raise.
  trace.reserve(16);
  std::size_t allocations = 0;
  {
    gamecore::testing::AllocationCounter counter;
    e.Raise(1);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(calls, 2);
}

TEST_F(EventsTest, ScopedSubscriptionRemovesItself) {
  IntEvent e;
  {
    Subscription s = e.Subscribe(&FreeA);
    // The move hands over the duty to unsubscribe. FreeA therefore stays subscribed through the
    // first raise and is removed when the scope ends, before the second.
    Subscription moved = std::move(s);
    EXPECT_FALSE(s.IsActive());
    e.Raise(1);
  }
  e.Raise(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"A1"}));
  EXPECT_EQ(e.ListenerCount(), 0u);
  // A subscription that outlives its event does nothing.
  Subscription late;
  {
    IntEvent shortLived;
    late = shortLived.Subscribe(&FreeA);
  }
  late.Unsubscribe();
}

}  // namespace
}  // namespace engine

// PrefabPool and DelayedPoolReturn: reuse in return order, the ignored double return, the
// delayed switch-off on scaled time, and clearing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "gamecore/core/prefab_pool.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Follows a pooled copy through its life: Spawn builds one or takes the one returned first, and
// switching the copy off puts it back in its prefab's list. The return is made by the
// DelayedPoolReturn component on the copy, either when a caller deactivates it or when its delay
// has run out. A new copy comes switched on and a reused one switched off, which callers have to
// allow for.
class PrefabPoolTest : public gamecore::testing::GameTest {
 protected:
  engine::PrefabRef RegisterPooled(const std::string& name, float delay) {
    // The factory captures its values by copy because it can run after this method has returned,
    // whenever a spawn needs a new object.
    return engine::PrefabRegistry::Register(name, [delay, name] {
      auto* root = engine::GameObject::Create(name);
      root->AddComponent<DelayedPoolReturn>()->delay = delay;
      return root;
    });
  }
  static DelayedPoolReturn& Pooled(engine::GameObject* copy) { return *copy->GetComponent<DelayedPoolReturn>(); }
};

TEST_F(PrefabPoolTest, ASwitchedOffCopyIsHandedOutAgainInactive) {
  const engine::PrefabRef prefab = RegisterPooled("Spark", 0.0f);
  engine::GameObject* copy = PrefabPool::Spawn(prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ActiveSelf());
  // The factory does not set the source prefab, so this shows that Spawn did. A copy without it
  // cannot be returned.
  EXPECT_EQ(Pooled(copy).sourcePrefab, prefab);
  int returned = 0;
  engine::Subscription counting = Pooled(copy).returned.Subscribe(engine::Event<>::Listener::Lambda([&] { ++returned; }));
  copy->SetActive(false);
  EXPECT_EQ(returned, 1);  // the first return fires too
  EXPECT_EQ(PrefabPool::PooledCount(prefab), 1u);
  engine::GameObject* again = PrefabPool::Spawn(prefab);
  EXPECT_EQ(again, copy);
  // The caller has to switch a reused copy on itself; until then its delay does not run.
  EXPECT_FALSE(again->ActiveSelf());
  EXPECT_EQ(PrefabPool::PooledCount(prefab), 0u);
}

// The list is first in, first out: returning a, b, c hands out a, b, c, where a stack would give c
// first.
TEST_F(PrefabPoolTest, CopiesComeBackInTheOrderTheyWereReturned) {
  const engine::PrefabRef prefab = RegisterPooled("PopUp", 0.0f);
  engine::GameObject* a = PrefabPool::Spawn(prefab);
  engine::GameObject* b = PrefabPool::Spawn(prefab);
  engine::GameObject* c = PrefabPool::Spawn(prefab);
  a->SetActive(false);
  b->SetActive(false);
  c->SetActive(false);
  EXPECT_EQ(PrefabPool::Spawn(prefab), a);
  EXPECT_EQ(PrefabPool::Spawn(prefab), b);
  EXPECT_EQ(PrefabPool::Spawn(prefab), c);
  EXPECT_NE(PrefabPool::Spawn(prefab), c);  // empty again: a new copy
}

TEST_F(PrefabPoolTest, ASecondSwitchOffWithoutASpawnIsIgnored) {
  const engine::PrefabRef prefab = RegisterPooled("Marker", 0.0f);
  engine::GameObject* copy = PrefabPool::Spawn(prefab);
  int returned = 0;
  engine::Subscription counting = Pooled(copy).returned.Subscribe(engine::Event<>::Listener::Lambda([&] { ++returned; }));
  copy->SetActive(false);
  copy->SetActive(true);  // switched on by hand, not handed out by the pool
  ExpectLog(engine::LogType::Warning, "already in the pool");
  // The copy is still listed from its first return. Listing it again would let two later spawns
  // hand the same object to two callers, so this switch-off neither fires the event nor adds an
  // entry.
  copy->SetActive(false);
  EXPECT_EQ(returned, 1);
  EXPECT_EQ(PrefabPool::PooledCount(prefab), 1u);
  // The copy goes to one caller only.
  engine::GameObject* first = PrefabPool::Spawn(prefab);
  engine::GameObject* second = PrefabPool::Spawn(prefab);
  EXPECT_EQ(first, copy);
  EXPECT_NE(second, copy);
}

TEST_F(PrefabPoolTest, TheDelayRunsOnScaledTime) {
  const engine::PrefabRef prefab = RegisterPooled("Hit", 0.5f);
  engine::GameObject* copy = PrefabPool::Spawn(prefab);
  // Two frames of 0.2 make 0.4, short of the 0.5 delay; two more make 0.8 and switch the copy off.
  StepFrames(2, 0.2);
  EXPECT_TRUE(copy->ActiveSelf());
  StepFrames(2, 0.2);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(PrefabPool::PooledCount(prefab), 1u);

  // Handed out and switched on again, it waits its delay anew; time scale 0 holds it.
  ASSERT_EQ(PrefabPool::Spawn(prefab), copy);
  copy->SetActive(true);
  engine::Time::SetTimeScale(0.0f);
  // Twenty frames would be 4 seconds, eight times the delay, but at scale 0 none of it counts.
  StepFrames(20, 0.2);
  EXPECT_TRUE(copy->ActiveSelf());
  engine::Time::SetTimeScale(1.0f);
  StepFrames(4, 0.2);
  EXPECT_FALSE(copy->ActiveSelf());
}

// A delay of zero means no automatic return, not an immediate one: the copy is still on after 30 *
// 0.5 = 15 seconds.
TEST_F(PrefabPoolTest, ADelayOfZeroStaysOn) {
  engine::GameObject* copy = PrefabPool::Spawn(RegisterPooled("Pointer", 0.0f));
  StepFrames(30, 0.5);
  EXPECT_TRUE(copy->ActiveSelf());
}

TEST_F(PrefabPoolTest, ClearDestroysPooledCopiesOnly) {
  const engine::PrefabRef prefab = RegisterPooled("Shot", 0.0f);
  // A Ref, unlike a raw pointer, can still be asked whether its object is alive after the object
  // is destroyed.
  const engine::Ref<engine::GameObject> pooled = PrefabPool::Spawn(prefab);
  engine::GameObject* inUse = PrefabPool::Spawn(prefab);
  pooled->SetActive(false);
  // Clear forgets the lists, but a copy in use keeps its link to the prefab, so its later
  // switch-off is still accepted.
  PrefabPool::Clear();
  StepFrames(1);
  EXPECT_FALSE(pooled.IsAlive());
  EXPECT_TRUE(engine::Ref<engine::GameObject>(inUse).IsAlive());
  EXPECT_EQ(PrefabPool::PooledCount(prefab), 0u);
  engine::GameObject* fresh = PrefabPool::Spawn(prefab);
  EXPECT_NE(fresh, inUse);
  inUse->SetActive(false);  // starts a new list
  EXPECT_EQ(PrefabPool::PooledCount(prefab), 1u);
  EXPECT_EQ(PrefabPool::Spawn(prefab), inUse);
}

TEST_F(PrefabPoolTest, APrefabWithoutThePooledComponentIsRefused) {
  const engine::PrefabRef plain = engine::PrefabRegistry::Register("Plain", [] { return engine::GameObject::Create("Plain"); });
  EXPECT_THROW(PrefabPool::Spawn(plain), std::invalid_argument);
  // A refused spawn leaves nothing behind: an object the factory built must be gone before the
  // exception reaches the caller.
  EXPECT_EQ(runtime().GameObjectCount(), 0u);
}

TEST_F(PrefabPoolTest, ACopyThatDidNotComeFromThePoolIsNotListed) {
  auto* loose = engine::GameObject::Create("Loose");
  // Added by hand, the component has no source prefab and so no list to join; the switch-off logs
  // an error and the copy stays unpooled.
  loose->AddComponent<DelayedPoolReturn>();
  ExpectLog(engine::LogType::Error, "did not come from PrefabPool::Spawn");
  loose->SetActive(false);
  EXPECT_FALSE(loose->GetComponent<DelayedPoolReturn>()->IsPooled());
}

TEST_F(PrefabPoolTest, ACopyDestroyedInThePoolIsNeverHandedOut) {
  const engine::PrefabRef prefab = RegisterPooled("Trail", 0.0f);
  engine::GameObject* copy = PrefabPool::Spawn(prefab);
  copy->SetActive(false);
  // The object dies while it is still listed, so the next Spawn must pass over the dead entry and
  // build a new copy.
  runtime().DestroyImmediate(copy);
  engine::GameObject* next = PrefabPool::Spawn(prefab);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->ActiveSelf());  // a new copy, not the dead one
}

}  // namespace
}  // namespace gamecore

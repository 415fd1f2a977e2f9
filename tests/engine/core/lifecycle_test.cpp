// The lifecycle driver as a probe sees it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using testing::ProbeComponent;
using Journal = std::vector<std::string>;

// All probes of a test write to one shared journal, so a check covers the order between components
// as well as the calls on each.
class LifecycleTest : public testing::RuntimeTest {
 protected:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  ProbeComponent* AddProbe(GameObject* go, const std::string& label, bool enabled = true) {
    // Built dormant so the fields are set before Awake, as a scene builder would.
    ProbeComponent* probe;
    {
      Runtime::BuildScope build;
      probe = go->AddComponent<ProbeComponent>();
      probe->label = label;
      probe->journal = journal;
      probe->SetEnabled(enabled);
    }
    // The scope has closed by now, so on an active object Awake has already run, and OnEnable too
    // if the probe is enabled. Their entries are in the journal when the caller gets the probe.
    return probe;
  }
  // Empties the journal as it reads it, so each check sees only what happened since the last one.
  // A bare call throws away the setup's entries.
  Journal Take() {
    Journal copy = *journal;
    journal->clear();
    return copy;
  }
};

TEST_F(LifecycleTest, CreatedActiveRunsAwakeEnableThenStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("go");
  AddProbe(go, "p");
  // Both run when the object is built, before any frame. Start waits for the next frame and runs
  // there once, ahead of the first Update.
  EXPECT_EQ(Take(), (Journal{"p:Awake", "p:OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{"p:Start", "p:Update", "p:LateUpdate"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{"p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedInactiveWaitsForActivation) {
  GameObject* go;
  {
    Runtime::BuildScope build;
    go = GameObject::Create("go");
    // Switched off inside the scope, so the object is inactive from the start and nothing is
    // delivered when the scope closes.
    go->SetActive(false);
  }
  AddProbe(go, "p");
  StepFrames(2);
  // Two whole frames pass without even an Awake: an inactive object holds back its first message
  // too, not only the updates.
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"p:Awake", "p:OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{"p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, AddComponentToLiveAndToInactiveObject) {
  GameObject* live = GameObject::Create("live");
  auto* p = live->AddComponent<ProbeComponent>();
  // Awake and OnEnable ran inside AddComponent, into the probe's own journal.
  EXPECT_EQ(*p->journal, (Journal{"probe:Awake", "probe:OnEnable"}));

  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  // No build scope is needed here. The object is inactive, so Awake is still to come and the label
  // and journal can be set after the call.
  auto* q = off->AddComponent<ProbeComponent>();
  q->label = "q";
  q->journal = journal;
  EXPECT_TRUE(Take().empty()) << "Awake is deferred on an inactive object";
  off->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"q:Awake", "q:OnEnable"}));
}

// Awake depends only on the object being active, while OnEnable and Start also need the component
// enabled. Enabling it later must not repeat Awake.
TEST_F(LifecycleTest, DisabledComponentGetsAwakeOnlyUntilEnabled) {
  GameObject* go = GameObject::Create("go");
  ProbeComponent* p = AddProbe(go, "p", false);
  EXPECT_EQ(Take(), (Journal{"p:Awake"}));
  StepFrames(2);
  EXPECT_TRUE(Take().empty());
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"p:OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{"p:Start", "p:Update", "p:LateUpdate"}));
  p->SetEnabled(false);
  // The call to SetEnabled delivers OnDisable itself, with no frame in between.
  EXPECT_EQ(Take(), (Journal{"p:OnDisable"}));
}

TEST_F(LifecycleTest, ActivationWalksDepthFirstInHierarchyAndComponentOrder) {
  GameObject* root;
  {
    Runtime::BuildScope build;
    root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    // The probes are added in an order unlike the hierarchy's, so that the two orders can be told
    // apart: activation follows the tree and the frame follows creation.
    AddProbe(b, "b");
    AddProbe(a1, "a1");
    AddProbe(root, "root1");
    AddProbe(root, "root2");
    AddProbe(a, "a");
  }
  // A parent comes before its children and siblings keep their order. Each component gets its
  // Awake and OnEnable together before the next one is touched.
  EXPECT_EQ(Take(), (Journal{"root1:Awake", "root1:OnEnable", "root2:Awake", "root2:OnEnable",
                             "a:Awake", "a:OnEnable", "a1:Awake", "a1:OnEnable", "b:Awake",
                             "b:OnEnable"}));
  StepFrames(1);
  // Start and Update in creation order.
  Journal frame = Take();
  EXPECT_EQ(Journal(frame.begin(), frame.begin() + 5),
            (Journal{"b:Start", "a1:Start", "root1:Start", "root2:Start", "a:Start"}));
  // All five Starts are done before the first Update, so an Update may rely on the Start of
  // components created after it.
  EXPECT_EQ(frame[5], "b:Update");
}

TEST_F(LifecycleTest, ParentDeactivatedAndReactivated) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* on = GameObject::Create("on", parent);
  GameObject* off = GameObject::Create("off", parent);
  AddProbe(parent, "parent");
  AddProbe(on, "on");
  AddProbe(off, "off");
  // This object had its Awake and OnEnable already. Being off by itself, it must stay silent
  // through both toggles of its parent.
  off->SetActive(false);
  StepFrames(1);
  Take();

  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"parent:OnDisable", "on:OnDisable"}));
  EXPECT_FALSE(on->ActiveInHierarchy());
  // The parent's state does not touch the child's own flag, which is how reactivating the parent
  // knows which children to wake.
  EXPECT_TRUE(on->ActiveSelf());
  StepFrames(1);
  EXPECT_TRUE(Take().empty());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"parent:OnEnable", "on:OnEnable"})) << "no second Awake";
  StepFrames(1);
  // Start is not repeated after reactivation, and every Update comes before any LateUpdate.
  EXPECT_EQ(Take(), (Journal{"parent:Update", "on:Update", "parent:LateUpdate", "on:LateUpdate"}));
}

// Destroy only marks the objects: nothing runs at once, both still get the coming frame, and they
// go at its end.
TEST_F(LifecycleTest, ParentDestroyedWithChildrenAtEndOfFrame) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  AddProbe(parent, "parent");
  AddProbe(child, "child");
  StepFrames(1);
  Take();
  Ref<GameObject> childRef(child);
  runtime().Destroy(parent);
  EXPECT_TRUE(Take().empty());
  StepFrames(1);
  // Teardown runs from the child up, the reverse of activation, so a child can still reach its
  // parent in its OnDestroy.
  EXPECT_EQ(Take(), (Journal{"parent:Update", "child:Update", "parent:LateUpdate",
                             "child:LateUpdate", "child:OnDisable", "child:OnDestroy",
                             "parent:OnDisable", "parent:OnDestroy"}));
  EXPECT_FALSE(childRef.IsAlive());
  EXPECT_EQ(runtime().GameObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedComponentGoesAtEndOfFrameAndItsObjectStays) {
  GameObject* go = GameObject::Create("go");
  ProbeComponent* keep = AddProbe(go, "keep");
  ProbeComponent* doomed = AddProbe(go, "doomed");
  StepFrames(1);
  Take();
  runtime().Destroy(doomed);
  runtime().Destroy(doomed);  // a second request changes nothing
  EXPECT_TRUE(doomed->IsPendingDestroy());
  EXPECT_EQ(go->GetComponents<ProbeComponent>().size(), 2u) << "still there until the frame ends";
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{"keep:Update", "doomed:Update", "keep:LateUpdate", "doomed:LateUpdate",
                             "doomed:OnDisable", "doomed:OnDestroy"}));
  // Only the marked component has gone. The object and its other component carry on.
  EXPECT_EQ(go->GetComponents<ProbeComponent>(), (std::vector<ProbeComponent*>{keep}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{"keep:Update", "keep:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateInsideAnotherUpdate) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  ProbeComponent* killer = AddProbe(a, "killer");
  AddProbe(b, "victim");
  Ref<GameObject> victim(b);
  killer->onUpdate = [&](ProbeComponent&) {
    // The guard is needed because the killer's Update runs again in the next frame, when the
    // reference has nothing left to give.
    if (victim.IsAlive()) runtime().DestroyImmediate(victim.Get());
  };
  Take();
  StepFrames(1);
  // The victim had its Start but gets no Update: it was destroyed earlier in the same walk, which
  // must skip it and still finish the frame for the killer.
  EXPECT_EQ(Take(), (Journal{"killer:Start", "victim:Start", "killer:Update", "victim:OnDisable",
                             "victim:OnDestroy", "killer:LateUpdate"}));
  EXPECT_FALSE(victim.IsAlive());
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{"killer:Update", "killer:LateUpdate"}));
}

// An immediate destroy has to show in every query at once, even while the walk that called the
// hook is still going on.
TEST_F(LifecycleTest, DestroyImmediateInAWalkLeavesQueriesAtOnce) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  ProbeComponent* killer = AddProbe(parent, "killer");
  ProbeComponent* second = AddProbe(parent, "second");
  AddProbe(child, "victim");
  StepFrames(1);
  Take();
  std::vector<bool> seen;
  killer->onUpdate = [&](ProbeComponent& self) {
    // Runs once only, since after the first pass the two captured pointers no longer name live
    // objects.
    if (!seen.empty()) return;
    runtime().DestroyImmediate(second);
    runtime().DestroyImmediate(child);
    // Asked inside the hook, right after the two destroys. Checks made after the frame would also
    // pass if removal waited for its end.
    seen = {parent->GetComponents<ProbeComponent>().size() == 1, parent->ChildCount() == 0,
            parent->GetComponentInChildren<ProbeComponent>(true) == &self,
            parent->AllComponents().size() == 1};
  };
  StepFrames(1);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Take(), (Journal{"killer:Update", "second:OnDisable", "second:OnDestroy",
                             "victim:OnDisable", "victim:OnDestroy", "killer:LateUpdate"}));
}

// Destroys its own object from inside a hook.
class SelfDestroyer : public Component {
 public:
  // Each flag picks the hook that destroys the object. With both off the component does nothing.
  bool inAwake = false;
  bool inOnEnable = false;

 protected:
  void Awake() override {
    if (inAwake) Runtime::Current().DestroyImmediate(&GetGameObject());
  }
  void OnEnable() override {
    if (inOnEnable) Runtime::Current().DestroyImmediate(&GetGameObject());
  }
};

// Here the destroy comes out of AddComponent or SetActive and not out of a frame, so those calls
// must cope with the object vanishing while they still work on it.
TEST_F(LifecycleTest, AHookDestroyingItsObjectOutsideAFrameIsSafe) {
  // In Awake, run by AddComponent on a live object.
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> refA(a);
  {
    // The scope holds Awake back until the flag is set. The object then dies as the scope closes.
    Runtime::BuildScope build;
    a->AddComponent<SelfDestroyer>()->inAwake = true;
  }
  EXPECT_FALSE(refA.IsAlive());
  // In OnEnable, run by activating an object with children.
  GameObject* b = GameObject::Create("b");
  GameObject* child = GameObject::Create("child", b);
  AddProbe(child, "child");
  b->SetActive(false);
  // The object is inactive, so neither hook has run yet and the flag is in place before
  // activation.
  b->AddComponent<SelfDestroyer>()->inOnEnable = true;
  Ref<GameObject> refB(b);
  Take();
  b->SetActive(true);
  EXPECT_FALSE(refB.IsAlive());
  // The parent dies before the activation reaches the child, so the child gets no OnEnable and
  // therefore no OnDisable. Its earlier Awake still earns it an OnDestroy.
  EXPECT_EQ(Take(), (Journal{"child:OnDestroy"}));
  StepFrames(1);
  EXPECT_EQ(runtime().GameObjectCount(), 0u);
}

// A coroutine that destroys its own object and reads its host afterwards, up to its next
// suspension, as coroutines may.
class CoroutineSelfDestroyer : public Component {
 public:
  int stepsAfterDestroy = 0;
  // Held outside the component through a shared pointer, so the test can read it when the
  // component is gone.
  std::shared_ptr<int> seen = std::make_shared<int>(0);
  Coroutine Run() {
    co_await NextFrame();
    // The next line still writes to a member of this component, so its memory must last until the
    // coroutine suspends again.
    Runtime::Current().DestroyImmediate(&GetGameObject());
    *seen = ++stepsAfterDestroy;
    // The coroutine must end here. If it were resumed, seen would become 100.
    co_await NextFrame();
    *seen = 100;
  }

 protected:
  void Start() override { StartCoroutine(Run()); }
};

TEST_F(LifecycleTest, ACoroutineDestroyingItsObjectMayReadItsHostUntilItsNextSuspension) {
  auto* c = GameObject::Create("go")->AddComponent<CoroutineSelfDestroyer>();
  // Taken before the frames run, because c must not be used once the component has destroyed
  // itself.
  const std::shared_ptr<int> seen = c->seen;
  Ref<CoroutineSelfDestroyer> ref(c);
  // Three frames are enough to get past both waits if the coroutine were wrongly resumed.
  StepFrames(3);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(*seen, 1) << "it ran on to its suspension and was stopped there";
}

class Thrower : public Component {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

// The throwing component comes before the probe on the same object, so an exception that ended the
// walk would show as missing updates on the probe.
TEST_F(LifecycleTest, ThrowingUpdateLogsOncePerFrameAndOthersGoOn) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Thrower>();
  ProbeComponent* after = AddProbe(go, "after");
  // Declared with a count, one for each of the three frames, as the thrower is neither disabled
  // nor silenced after its first exception.
  ExpectLog(LogType::Exception, "boom", 3);
  const auto before = Time::FrameCount();
  StepFrames(3);
  EXPECT_EQ(after->updates, 3);
  EXPECT_EQ(Time::FrameCount(), before + 3);
  EXPECT_EQ(harness().CountLogs(LogType::Exception, "boom"), 3);
  const auto logs = harness().Logs();
  // The trace names the hook, the object's path and the class, which is enough to find the
  // culprit.
  EXPECT_NE(logs.front().stackTrace.find("Update of /go (Thrower)"), std::string::npos);
}

TEST_F(LifecycleTest, AbsentRefInHookIsLoggedLikeAnyException) {
  GameObject* go = GameObject::Create("go");
  auto* p = AddProbe(go, "p");
  Ref<GameObject> gone;
  // The reference is empty, so the arrow itself throws and Name is not reached.
  p->onUpdate = [&](ProbeComponent&) { (void)gone->Name(); };
  ExpectLog(LogType::Exception, "MissingReferenceError");
  StepFrames(1);
}

// While a build scope is open, a new component must not wake, not even through toggles that would
// normally deliver messages.
TEST_F(LifecycleTest, ANewComponentOnALiveObjectWaitsForTheBuildWhateverIsToggled) {
  GameObject* live = GameObject::Create("live");
  AddProbe(live, "old");
  StepFrames(1);
  Take();
  {
    Runtime::BuildScope build;
    ProbeComponent* p = live->AddComponent<ProbeComponent>();
    p->label = "new";
    p->journal = journal;
    p->SetEnabled(false);
    p->SetEnabled(true);
    live->SetActive(false);
    live->SetActive(true);
    // The live component answers at once; the new one waits.
    EXPECT_EQ(Take(), (Journal{"old:OnDisable", "old:OnEnable"}));
  }
  // Closing the scope delivers one Awake and one OnEnable. The toggles made meanwhile are not
  // replayed.
  EXPECT_EQ(Take(), (Journal{"new:Awake", "new:OnEnable"}));
  StepFrames(1);
  // The old component was started in an earlier frame, so only the new one gets a Start.
  EXPECT_EQ(Take(), (Journal{"new:Start", "old:Update", "new:Update", "old:LateUpdate",
                             "new:LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* go = GameObject::Create("go");
  AddProbe(go, "p");
  Take();
  // Moving counts as a change of activity: the object's own flag stays on, but its new parent is
  // off, so OnDisable comes from the move itself.
  go->SetParent(off);
  EXPECT_EQ(Take(), (Journal{"p:OnDisable"}));
  go->SetParent(nullptr);
  EXPECT_EQ(Take(), (Journal{"p:OnEnable"}));
}

// The frame walks only the components whose class has the hook; every way of declaring it
// must count, or that component's Update silently stops.
struct Counts {
  // The test owns the counters and the components only point to them.
  int update = 0;
  int late = 0;
};
class PublicHooks : public Component {
 public:
  // Null until the test sets it and used without a check, so it must be assigned before the first
  // frame.
  Counts* counts = nullptr;
  void Update() override { ++counts->update; }
  void LateUpdate() override { ++counts->late; }
};
class ProtectedUpdate : public Component {
 public:
  Counts* counts = nullptr;

 protected:
  void Update() override { ++counts->update; }
};
// A private override cannot be named from outside the class, so a check that depends on access
// would miss it.
class PrivateLateUpdate : public Component {
 public:
  Counts* counts = nullptr;

 private:
  void LateUpdate() override { ++counts->late; }
};
// Declares nothing itself, so a check that looks only at the class's own members would find no
// hook.
class InheritsProtectedUpdate : public ProtectedUpdate {};
// The second Update makes the bare name ambiguous. A check that takes its address without giving
// the signature would fail on this class.
class OverloadsUpdate : public Component {
 public:
  Counts* counts = nullptr;
  void Update(int) {}

 protected:
  void Update() override { ++counts->update; }
};
// Sits among the others on the same object, to show that a class without hooks does not disturb
// them.
class NoHooks : public Component {};

TEST_F(LifecycleTest, FrameHooksRunHoweverTheClassDeclaresThem) {
  Counts pub, prot, priv, inherited, overloaded;
  GameObject* go = GameObject::Create("go");
  // Setting the pointer after AddComponent is early enough, because these hooks run only inside a
  // frame.
  go->AddComponent<PublicHooks>()->counts = &pub;
  go->AddComponent<NoHooks>();
  go->AddComponent<ProtectedUpdate>()->counts = &prot;
  go->AddComponent<PrivateLateUpdate>()->counts = &priv;
  go->AddComponent<InheritsProtectedUpdate>()->counts = &inherited;
  go->AddComponent<OverloadsUpdate>()->counts = &overloaded;
  StepFrames(3);
  EXPECT_EQ(pub.update, 3);
  EXPECT_EQ(pub.late, 3);
  EXPECT_EQ(prot.update, 3);
  EXPECT_EQ(priv.late, 3);
  EXPECT_EQ(inherited.update, 3);
  EXPECT_EQ(overloaded.update, 3);
}

// Activity depends on the whole chain of parents, so it has to be kept right through toggles at
// each level and through moves. The update count confirms that the frame agrees with the flag.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestorToggleAndMove) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  GameObject* c = GameObject::Create("c", b);
  GameObject* other = GameObject::Create("other");
  Counts counts;
  c->AddComponent<PublicHooks>()->counts = &counts;
  StepFrames(1);
  a->SetActive(false);
  EXPECT_FALSE(c->ActiveInHierarchy());
  b->SetActive(false);
  a->SetActive(true);
  EXPECT_FALSE(c->ActiveInHierarchy()) << "b is still off";
  StepFrames(1);
  // The new parent is active, so the move alone wakes c although b is still off.
  c->SetParent(other);
  EXPECT_TRUE(c->ActiveInHierarchy());
  StepFrames(1);
  other->SetActive(false);
  GameObject* d = GameObject::Create("d", c);
  EXPECT_FALSE(d->ActiveInHierarchy()) << "made under an inactive parent";
  StepFrames(1);
  // This parent is off as well, so c stays inactive until the next line switches b on.
  c->SetParent(b);
  b->SetActive(true);
  EXPECT_TRUE(c->ActiveInHierarchy());
  // Being made under an inactive parent did not clear d's own flag, so it wakes along with c.
  EXPECT_TRUE(d->ActiveInHierarchy());
  StepFrames(1);
  // Five frames ran, but c was active in only three: the first, the one under other, and the last.
  // The frames with b off and with other off add nothing.
  EXPECT_EQ(counts.update, 3);
}

}  // namespace
}  // namespace engine

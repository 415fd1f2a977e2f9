// Handles: engine equality, container identity, and stale handles after destruction.
#include <gtest/gtest.h>

#include <thread>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using RefTest = testing::RuntimeTest;

class Marker : public Component {};
// Has no tie to Component, so finding it on a game object means going from one base of Implementer
// to the other.
class Interface {
 public:
  virtual ~Interface() = default;
  virtual int Value() const = 0;
};
class Implementer : public Component, public Interface {
 public:
  int Value() const override { return 7; }
};

TEST_F(RefTest, ReadsAbsentAfterDeferredDestroyAndNeverResolvesToSlotReuse) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> ref(a);
  // A plain copy of the id, kept to compare with the id of the next object.
  const ObjectId oldId = ref.Id();
  runtime().Destroy(a);
  EXPECT_TRUE(ref.IsAlive()) << "Destroy waits for the end of the frame";
  StepFrames(1);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_TRUE(ref == nullptr);
  // Using a dead handle throws instead of touching the freed object.
  EXPECT_THROW((void)ref->Name(), MissingReferenceError);

  // The freed slot is reused with a newer generation; the old handle stays absent.
  GameObject* b = GameObject::Create("b");
  Ref<GameObject> refB(b);
  // Same slot, higher generation. The old handle still carries the old generation, so it cannot
  // match the new object.
  EXPECT_EQ(refB.Id().slot, oldId.slot);
  EXPECT_GT(refB.Id().generation, oldId.generation);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(ref == refB);
}

TEST_F(RefTest, EngineEqualityAndContainerIdentity) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Ref<GameObject> a1(a), a2(a), rb(b), none;
  EXPECT_TRUE(a1 == a2);
  EXPECT_FALSE(a1 == rb);
  EXPECT_TRUE(none == Ref<GameObject>());

  // Takes effect at once, unlike Destroy, so no frame has to be stepped before the checks.
  runtime().DestroyImmediate(a);
  runtime().DestroyImmediate(b);
  // Both dead: equal as the engine sees them, still distinct keys in containers.
  EXPECT_TRUE(a1 == rb);
  EXPECT_TRUE(a1 == none);
  // Operator== calls any two dead handles equal, so the set needs its own comparison by id. The
  // three handles carry two ids, which leaves two entries.
  std::unordered_set<Ref<GameObject>, RefHash, decltype([](const auto& x, const auto& y) {
                       return x.Id() == y.Id();
                     })>
      set{a1, a2, rb};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_NE(a1.Id(), rb.Id());
}

TEST_F(RefTest, GetComponentFindsClassBaseAndInterface) {
  GameObject* go = GameObject::Create("go");
  auto* marker = go->AddComponent<Marker>();
  auto* impl = go->AddComponent<Implementer>();
  EXPECT_EQ(go->GetComponent<Marker>(), marker);
  EXPECT_EQ(go->GetComponent<Component>(), marker) << "first in component order";
  EXPECT_EQ(go->GetComponent<Interface>(), impl);
  EXPECT_EQ(go->GetComponents<Component>().size(), 2u);
  // A handle typed as the interface still follows the life of the component behind it, and reads
  // as dead once impl is destroyed.
  Ref<Interface> iref(impl);
  EXPECT_EQ(iref->Value(), 7);
  runtime().DestroyImmediate(impl);
  EXPECT_FALSE(iref.IsAlive());
  EXPECT_EQ(go->GetComponent<Interface>(), nullptr);
}

TEST_F(RefTest, ComponentQueriesInChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  GameObject* grandchild = GameObject::Create("grandchild", child);
  auto* deep = grandchild->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), deep);
  // Makes the grandchild inactive through its parent, so the plain search skips it and only the
  // search with true still finds it.
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), deep);
  auto* top = root->AddComponent<Marker>();
  // The search begins at the object itself, so the grandchild finds its own marker before the one
  // on root. The child has none and goes up to top.
  EXPECT_EQ(grandchild->GetComponentInParent<Marker>(true), deep);
  EXPECT_EQ(grandchild->GetComponentsInParent<Marker>(true).size(), 2u);
  EXPECT_EQ(child->GetComponentInParent<Marker>(true), top);
  EXPECT_EQ(grandchild->Path(), "/root/child/grandchild");
}

TEST_F(RefTest, HierarchyOrderSiblingIndexAndCycles) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", root);
  GameObject* c = GameObject::Create("c", root);
  EXPECT_EQ(c->SiblingIndex(), 2u);
  // Moves c from index 2 to the front. The order a, b, c becomes c, a, b, so b now has index 2.
  c->SetSiblingIndex(0);
  EXPECT_EQ(root->Child(0), c);
  EXPECT_EQ(root->Child(1), a);
  EXPECT_EQ(b->SiblingIndex(), 2u);
  ExpectLog(LogType::Error, "own descendant");
  // a is a child of root, so this would close a loop. The call is refused with the logged error
  // and root stays without a parent.
  root->SetParent(a);
  EXPECT_EQ(root->Parent(), nullptr);
  b->SetParent(nullptr);
  EXPECT_EQ(root->ChildCount(), 2u);
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(RefTest, LayersByName) {
  GameObject* go = GameObject::Create("go");
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  Layers::SetLayerName(8, "Tiles");
  go->SetLayer(Layers::NameToLayer("Tiles"));
  EXPECT_EQ(go->Layer(), 8);
  ExpectLog(LogType::Error, "range");
  // Refused with an error, and the layer set before, 8, stays.
  go->SetLayer(32);
  EXPECT_EQ(go->Layer(), 8);
}

TEST_F(RefTest, WorkerThreadResolvesWhileMainThreadCreates) {
  // Filled before the worker starts and not changed afterwards, so the worker can walk it without
  // a lock. Only the object table is read and written at the same time.
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 100; ++i) refs.emplace_back(GameObject::Create("early"));
  std::atomic<bool> stop{false};
  std::atomic<int> alive{0};
  std::atomic<int> passes{0};
  std::thread worker([&] {
    // Tests stop after the pass, so at least one pass runs even when stop is set before the worker
    // gets going.
    do {
      int n = 0;
      for (const auto& r : refs) n += r.IsAlive() ? 1 : 0;
      // Holds the count of the latest pass. None of the early objects is destroyed, so the last
      // pass must count all 100.
      alive.store(n);
      passes.fetch_add(1);
    } while (!stop.load());
  });
  // Enough objects to add new blocks to the table while the worker reads.
  for (int i = 0; i < 5000; ++i) GameObject::Create("late");
  stop.store(true);
  worker.join();
  EXPECT_GT(passes.load(), 0);
  EXPECT_EQ(alive.load(), 100);
}

TEST_F(RefTest, CreatingOffTheMainThreadIsRefused) {
  ExpectLog(LogType::Error, "main thread");
  // Starts as a non-null marker value that is never dereferenced, so the null check proves that
  // Create returned null and not that the assignment was missed.
  GameObject* made = reinterpret_cast<GameObject*>(1);
  std::thread([&] { made = GameObject::Create("off"); }).join();
  EXPECT_EQ(made, nullptr);
}

TEST_F(RefTest, ChangingObjectsOffTheMainThreadIsRefused) {
  GameObject* go = GameObject::Create("go");
  const Ref<GameObject> ref(go);
  ExpectLog(LogType::Error, "GameObject::AddComponent can only be called from the main thread");
  ExpectLog(LogType::Error, "GameObject::SetActive can only be called from the main thread");
  ExpectLog(LogType::Error, "Object::Destroy can only be called from the main thread");
  Marker* added = reinterpret_cast<Marker*>(1);
  std::thread([&] {
    added = go->AddComponent<Marker>();
    go->SetActive(false);
    runtime().Destroy(go);
  }).join();
  // A refused AddComponent hands back no component rather than one already freed.
  EXPECT_EQ(added, nullptr);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(go->ActiveSelf());
  // A destroy waits for the end of the frame, so only after a full step does a live handle show
  // that the worker's Destroy was not queued.
  StepFrames(1);
  EXPECT_TRUE(ref.IsAlive());
}

TEST_F(RefTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* later = GameObject::Create("later");
  GameObject* now = GameObject::Create("now");
  const Ref<GameObject> laterRef(later);
  const Ref<GameObject> nowRef(now);
  // Due after 0.5 s of scaled time. The first step gives 0.1, the ten frames at scale 0 add
  // nothing, three more reach 0.4 and the last two reach 0.6. Checking at 0.4 and 0.6 keeps float
  // rounding at 0.5 out of the result.
  runtime().Destroy(later, 0.5f);
  runtime().Destroy(now, 0.0f);
  StepFrames(1, 0.1);
  EXPECT_FALSE(nowRef);
  Time::SetTimeScale(0.0f);
  StepFrames(10, 0.1);
  EXPECT_TRUE(laterRef);
  Time::SetTimeScale(1.0f);
  StepFrames(3, 0.1);
  EXPECT_TRUE(laterRef);
  StepFrames(2, 0.1);
  EXPECT_FALSE(laterRef);
}

}  // namespace
}  // namespace engine

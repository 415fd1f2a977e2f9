// Scenes: dormant builds, the load and unload timeline, the active scene, survivors,
// membership and finding across scenes.
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Reads in Awake what its builder assigned.
class Reader : public Component {
 public:
  // The builder assigns these fields after AddComponent, so their values in the journal show
  // whether Awake waited for the builder to finish.
  int field = 0;
  Ref<GameObject> other;
  Journal journal;

 protected:
  // Adds an entry such as "Awake field=42 other=second frame=2". The journal must be set by then,
  // as it is used without a null check.
  void Awake() override {
    journal->push_back("Awake field=" + std::to_string(field) +
                       " other=" + (other.IsAlive() ? other->Name() : std::string("none")) +
                       " frame=" + std::to_string(Time::FrameCount()));
  }
  void Start() override { journal->push_back("Start frame=" + std::to_string(Time::FrameCount())); }
};

class Host : public Component {};

// Never ends by itself, so a counter that stands still means the coroutine was stopped. The
// counter is shared by value, so it outlives both the coroutine and its host.
Coroutine CountFrames(std::shared_ptr<int> counter) {
  while (true) {
    ++*counter;
    co_await NextFrame();
  }
}

class SceneManagerTest : public testing::RuntimeTest {
 protected:
  Journal journal = std::make_shared<std::vector<std::string>>();

  // A scene of one root named after the scene, with a Host on it.
  static void RegisterPlain(const std::string& name, int loadFrames = 1) {
    // The builder runs later, during the load, so it captures the name by value. A reference to
    // the caller's string could be dead by then.
    SceneRegistry::Register(
        name, [name] { GameObject::Create(name + " root")->AddComponent<Host>(); }, loadFrames);
  }
  void LoadNow(const std::string& name) {
    auto op = SceneManager::LoadSceneAsync(name);
    TW_STEP_UNTIL(op->IsDone(), 10);
  }
  void UnloadNow(const std::string& name) {
    auto op = SceneManager::UnloadSceneAsync(name);
    // Null means that the scene is not loaded or is already being unloaded. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    ASSERT_NE(op, nullptr);
    TW_STEP_UNTIL(op->IsDone(), 10);
  }
};

TEST_F(SceneManagerTest, AwakeSeesFieldsAndObjectsTheBuilderMadeLater) {
  Journal j = journal;
  SceneRegistry::Register("Level", [j] {
    GameObject* first = GameObject::Create("first");
    Reader* reader = first->AddComponent<Reader>();
    reader->journal = j;
    reader->field = 42;  // assigned after AddComponent
    j->push_back("builder made first");
    reader->other = GameObject::Create("second");  // made after the reader
  });
  // Brings the frame count to 1 before the request. The build and Awake then fall in frame 2 and
  // Start in frame 3, as the journal below expects.
  StepFrames(1);
  auto op = SceneManager::LoadSceneAsync("Level");
  EXPECT_FALSE(op->IsDone());
  StepFrames(2);
  EXPECT_EQ(*journal, (std::vector<std::string>{"builder made first",
                                                "Awake field=42 other=second frame=2",
                                                "Start frame=3"}));
}

// Asks for a load in its first Update and records what it sees in later frames.
class Loader : public Component {
 public:
  std::string scene;
  Journal journal;
  std::shared_ptr<AsyncOperation> op;

 protected:
  void Update() override {
    const std::string frame = std::to_string(Time::FrameCount());
    // Only the first Update asks. The same Update then reads IsDone, which shows that a load is
    // not finished within the frame that requested it.
    if (op == nullptr) {
      op = SceneManager::LoadSceneAsync(scene);
      journal->push_back("asked in " + frame);
    }
    journal->push_back(frame + (op->IsDone() ? " done" : " not done"));
  }
};

TEST_F(SceneManagerTest, ALoadIsDoneOnTheNextFrameAtTheEarliest) {
  RegisterPlain("Next");
  auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
  // Set after AddComponent but before the first step, so the first Update already finds both
  // fields filled.
  loader->scene = "Next";
  loader->journal = journal;
  // Frame 1 writes "asked in 1" and "1 not done". Frame 2 writes "2 done", so the load is complete
  // before Update runs in that frame.
  StepFrames(2);
  EXPECT_EQ(*journal, (std::vector<std::string>{"asked in 1", "1 not done", "2 done"}));
  EXPECT_TRUE(SceneManager::GetSceneByName("Next").IsLoaded());
}

TEST_F(SceneManagerTest, LoadsFinishInRequestOrderAndProgressRisesToOne) {
  // Needs three frames and is requested first. Fast needs only one but has to wait behind it.
  RegisterPlain("Slow", 3);
  RegisterPlain("Fast", 1);
  std::vector<std::string> loaded;
  // Declared after loaded and so destroyed before it, which matters because the listener writes to
  // loaded by reference.
  auto sub = SceneManager::SceneLoaded().Subscribe(
      Event<Scene>::Listener::Lambda([&](Scene s) { loaded.push_back(s.Name()); }));
  auto slow = SceneManager::LoadSceneAsync("Slow");
  auto fast = SceneManager::LoadSceneAsync("Fast");
  // Takes the value before any step, so with the three steps below there are four values, the
  // first of them 0.
  std::vector<float> progress{slow->Progress()};
  for (int i = 0; i < 3; ++i) {
    // Checked before the step, so Fast is still waiting after two frames. Both loads are done
    // after the third.
    EXPECT_FALSE(fast->IsDone()) << "frame " << i + 1;
    StepFrames(1);
    progress.push_back(slow->Progress());
  }
  EXPECT_TRUE(slow->IsDone());
  EXPECT_TRUE(fast->IsDone());
  EXPECT_EQ(loaded, (std::vector<std::string>{"Slow", "Fast"}));
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_EQ(progress.front(), 0.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  // This is the value after the second step. Progress must reach 1 only with the last step, when
  // the load is done.
  EXPECT_LT(progress[2], 1.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(SceneManager::SceneCount(), 2u);
  // The first scene to finish became the active one, and the load of Fast did not take that over.
  EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneByName("Slow"));
}

Coroutine LoadsUnknown(Journal journal) {
  journal->push_back("asking");
  // Throws for a name that was not registered, so neither the next entry nor the co_await is
  // reached.
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  journal->push_back("never");
  co_await op;
}

TEST_F(SceneManagerTest, AnUnknownSceneEndsTheCallingCoroutineWithALoggedError) {
  ExpectLog(LogType::Exception, "'Nowhere'");
  // The coroutine runs at once up to the throw, so the handle is already stopped when
  // StartCoroutine returns. The exception is logged and does not reach the test.
  const CoroutineHandle handle =
      GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(LoadsUnknown(journal));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(*journal, (std::vector<std::string>{"asking"}));
  // Outside a coroutine the same exception goes straight to the caller.
  EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), std::invalid_argument);
}

TEST_F(SceneManagerTest, UnloadingDestroysTheObjectsAndStopsTheirCoroutinesButNotSurvivors) {
  auto counter = std::make_shared<int>(0);
  SceneRegistry::Register("Level", [] {
    GameObject* root = GameObject::Create("worker");
    GameObject::Create("child", root);
    root->AddComponent<Host>();
    GameObject::Create("keeper");
  });
  LoadNow("Level");
  GameObject* worker = FindGameObject("worker");
  ASSERT_NE(worker, nullptr);
  // Held as a handle, because a raw pointer could not be checked once the unload has destroyed the
  // object.
  Ref<GameObject> child = worker->FindChild("child");
  const CoroutineHandle running = worker->GetComponent<Host>()->StartCoroutine(CountFrames(counter));
  Ref<GameObject> keeper = FindGameObject("keeper");
  // Moves the keeper out of Level to the survivors, so the unload passes it by.
  SceneManager::DontDestroyOnLoad(keeper.Get());
  EXPECT_EQ(keeper->SceneHandle(), SceneManager::kSurvivorsHandle);

  Ref<GameObject> workerRef = worker;
  UnloadNow("Level");
  EXPECT_FALSE(workerRef.IsAlive());
  EXPECT_FALSE(child.IsAlive());
  EXPECT_FALSE(running.IsRunning());
  EXPECT_TRUE(keeper.IsAlive());
  // The survivors do not count as a scene, so the number is 0 although the keeper is alive.
  EXPECT_EQ(SceneManager::SceneCount(), 0u);
  // Read after the unload and compared two frames later. A coroutine that was still running would
  // have raised it.
  const int seen = *counter;
  StepFrames(2);
  EXPECT_EQ(*counter, seen);
  EXPECT_EQ(FindGameObject("keeper"), keeper.Get());
}

TEST_F(SceneManagerTest, ARootMadeAfterSwitchingTheActiveSceneDiesWithThatScene) {
  RegisterPlain("A");
  RegisterPlain("B");
  LoadNow("A");
  LoadNow("B");
  std::vector<std::string> changes;
  auto sub = SceneManager::ActiveSceneChanged().Subscribe(Event<Scene, Scene>::Listener::Lambda(
      [&](Scene from, Scene to) { changes.push_back(from.Name() + ">" + to.Name()); }));
  // Loading B did not change the active scene. A stays active until SetActiveScene is called.
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "A");
  ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("B")));
  const PrefabRef crate =
      PrefabRegistry::Register("Crate", [] { return GameObject::Create("Crate"); });
  // Made without a parent, so it goes into the active scene, B, like the loose root below it.
  Ref<GameObject> instance = Instantiate(crate);
  Ref<GameObject> loose = GameObject::Create("loose");
  // Has a parent, so the parent's scene counts and not the active one. It therefore outlives the
  // unload of B.
  Ref<GameObject> underA = GameObject::Create("under A", FindGameObject("A root"));
  EXPECT_EQ(instance->GetScene().Name(), "B");
  EXPECT_EQ(loose->GetScene().Name(), "B");
  EXPECT_EQ(underA->GetScene().Name(), "A");

  UnloadNow("B");
  EXPECT_FALSE(instance.IsAlive());
  EXPECT_FALSE(loose.IsAlive());
  EXPECT_TRUE(underA.IsAlive());
  // The first remaining scene becomes active.
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "A");
  // The unloaded scene is already gone when the change is announced.
  EXPECT_EQ(changes, (std::vector<std::string>{"A>B", ">A"}));
  // A default Scene stands for no loaded scene, so the call returns false.
  EXPECT_FALSE(SceneManager::SetActiveScene(Scene()));
}

TEST_F(SceneManagerTest, ReparentingMovesTheSubtreeToTheNewParentsScene) {
  RegisterPlain("A");
  RegisterPlain("B");
  LoadNow("A");
  LoadNow("B");
  GameObject* mover = GameObject::Create("mover");  // active scene: A
  GameObject* inner = GameObject::Create("inner", mover);
  // Moves the whole subtree: inner changes to B together with its parent, though nothing was
  // called on it.
  mover->SetParent(FindGameObject("B root"));
  EXPECT_EQ(mover->GetScene().Name(), "B");
  EXPECT_EQ(inner->GetScene().Name(), "B");
  mover->SetParent(nullptr);  // a root again, still in B
  EXPECT_EQ(inner->GetScene().Name(), "B");
  Ref<GameObject> innerRef = inner;
  // Inner was made while A was active, but it now belongs to B and dies with it.
  UnloadNow("B");
  EXPECT_FALSE(innerRef.IsAlive());
}

Coroutine UnloadsOwnScene(Journal journal, std::shared_ptr<int> destroyed) {
  // Sits in the coroutine's frame, so its destructor counts how often that frame is destroyed.
  struct Flag {
    std::shared_ptr<int> count;
    ~Flag() { ++*count; }
  } flag{destroyed};
  // Only asks for the unload. The host is not destroyed inside this call, so the coroutine can go
  // on to the next entry.
  auto op = SceneManager::UnloadSceneAsync("Level");
  journal->push_back("ran on after asking");
  co_await op;
  journal->push_back("never");
}

TEST_F(SceneManagerTest, ACoroutineUnloadingItsOwnSceneRunsOnToItsNextSuspension) {
  RegisterPlain("Level");
  LoadNow("Level");
  auto destroyed = std::make_shared<int>(0);
  // Runs as far as the co_await before returning, so the first entry is there without a step.
  FindObjectOfType<Host>()->StartCoroutine(UnloadsOwnScene(journal, destroyed));
  EXPECT_EQ(*journal, (std::vector<std::string>{"ran on after asking"}));
  // The unload destroys the host and with it the waiting coroutine, so "never" is not written. A
  // count of exactly 1 shows that the frame was freed, and only once.
  StepFrames(3);
  EXPECT_EQ(*journal, (std::vector<std::string>{"ran on after asking"}));
  EXPECT_EQ(*destroyed, 1);
  EXPECT_EQ(SceneManager::SceneCount(), 0u);
}

TEST_F(SceneManagerTest, FindingWorksAcrossLoadedScenes) {
  SceneRegistry::Register("A", [] { GameObject::Create("a"); });
  SceneRegistry::Register("B", [] {
    GameObject* b = GameObject::Create("b");
    b->SetTag("Player");
    GameObject* hidden = GameObject::Create("hidden", b);
    hidden->AddComponent<Host>();
    // Switches off only this object. It is left out of plain searches and found by the one that
    // passes true, which explains the counts 1 and 2.
    hidden->SetActive(false);
    GameObject::Create("shown", b)->AddComponent<Host>();
  });
  LoadNow("A");
  LoadNow("B");
  EXPECT_EQ(FindObjectsOfType<Host>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Host>(true).size(), 2u);
  EXPECT_EQ(FindObjectOfType<Host>()->GetGameObject().Name(), "shown");
  // Finding by name skips inactive objects too.
  EXPECT_EQ(FindGameObject("hidden"), nullptr);
  // A name with a leading slash is followed as a path from a root, here b and then its child
  // shown.
  ASSERT_NE(FindGameObject("/b/shown"), nullptr);
  EXPECT_EQ(FindGameObjectWithTag("Player")->Name(), "b");
  // Only b is a root, as the other two objects hang below it.
  EXPECT_EQ(SceneManager::GetSceneByName("B").RootCount(), 1u);
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Missing"), nullptr);
  // Stays pending until a frame is stepped, so the second request for A finds the unload under way
  // and gets null.
  auto first = SceneManager::UnloadSceneAsync("A");
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(SceneManager::UnloadSceneAsync("A"), nullptr);  // already on its way out
  // Lets the pending unload of A finish before the test ends.
  StepFrames(1);
}

TEST_F(SceneManagerTest, LoadedAndUnloadedNotificationsCarryTheScene) {
  RegisterPlain("A");
  std::vector<std::string> seen;
  // The root count of 1 in the entry shows that the builder has already run when the listeners are
  // told.
  auto loaded = SceneManager::SceneLoaded().Subscribe(Event<Scene>::Listener::Lambda(
      [&](Scene s) { seen.push_back("loaded " + s.Name() + " roots " + std::to_string(s.RootCount())); }));
  // The scene passed here is no longer valid, so the listener asks IsValid and writes "gone". Code
  // that needs the name has to keep it from earlier.
  auto unloaded = SceneManager::SceneUnloaded().Subscribe(Event<Scene>::Listener::Lambda(
      [&](Scene s) { seen.push_back(std::string("unloaded ") + (s.IsValid() ? "valid" : "gone")); }));
  LoadNow("A");
  UnloadNow("A");
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded A roots 1", "unloaded gone"}));
}

}  // namespace
}  // namespace engine

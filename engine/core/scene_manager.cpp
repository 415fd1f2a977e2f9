// Loaded scenes and the load/unload queue.
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/core/hierarchy_version.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Keeps the list of loaded scenes and a single queue of load and unload requests, all in one
// static state that the free functions and the SceneManager calls share. An asynchronous call only
// checks its argument and queues a request with an operation; CompleteDueOperations later takes
// due requests from the front and runs them through RunLoad or RunUnload. A root object carries a
// scene handle, and that number alone ties it to its scene, so unloads and searches go through the
// runtime's roots and compare handles. Handle 0 stands for no scene and -1 for the survivors, and
// neither has a record.
struct SceneRecord {
  int handle = 0;
  std::string name;
  int loadFrames = 1;
  bool unloading = false;
};

// The request holds its own copies of the name, handle and frame count, so it stays usable when
// the record list moves or shrinks before it runs.
struct Request {
  bool load = true;
  std::string name;
  int handle = 0;  // the scene to unload
  int loadFrames = 1;
  std::int64_t askingFrame = 0;  // the frame the request counts from
  std::shared_ptr<AsyncOperation> operation;

  // The asking frame counts as the first one: asked in frame 10, a scene with 1 load frame is due
  // at frame 10 and one with 3 at frame 12.
  std::int64_t DueFrame() const { return askingFrame + loadFrames - 1; }
};

struct SceneState {
  std::vector<SceneRecord> scenes;  // load order
  std::deque<Request> queue;        // request order
  int active = 0;
  int nextHandle = 1;
  std::vector<int> building;  // scenes whose builder is running, innermost last
};

// Reset assigns into this same object, so a reference taken before a callback still refers to live
// state after it.
SceneState& State() {
  static SceneState state;
  return state;
}

// The pointer holds only until the scene list next grows or shrinks. Handles are given out from 1,
// so 0 and the survivors' -1 find nothing.
SceneRecord* FindRecord(int handle) {
  for (auto& record : State().scenes) {
    if (record.handle == handle) return &record;
  }
  return nullptr;
}

// A request made between frames counts from the next frame.
std::int64_t AskingFrame() {
  Runtime* runtime = Runtime::TryCurrent();
  const std::int64_t frame = Time::FrameCount();
  return runtime != nullptr && runtime->InFrame() ? frame : frame + 1;
}

// An exception that leaves Raise is logged here, so a throwing listener can't keep a load or
// unload from completing its operation.
template <class... A>
void RaiseGuarded(const Event<A...>& event, A... args) {
  try {
    event.Raise(args...);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

// Marks the scene whose builder runs, so new roots join it.
class BuildingScene {
 public:
  explicit BuildingScene(int handle) { State().building.push_back(handle); }
  ~BuildingScene() { State().building.pop_back(); }
  BuildingScene(const BuildingScene&) = delete;
  BuildingScene& operator=(const BuildingScene&) = delete;
};

// The new handle is stored before the event goes out, so a listener that asks for the active scene
// gets the new one. Setting the scene that is already active raises nothing.
void SetActive(int handle) {
  auto& state = State();
  if (state.active == handle) return;
  const int previous = state.active;
  state.active = handle;
  RaiseGuarded(SceneManager::ActiveSceneChanged(), Scene(previous), Scene(handle));
}

void RunLoad(Request& request) {
  auto& state = State();
  const int handle = state.nextHandle++;
  // The record goes in before the builder runs, so the scene already reads as valid to the builder
  // and to the hooks that follow it.
  state.scenes.push_back(SceneRecord{handle, request.name, request.loadFrames, false});
  HierarchyVersion::Bump();
  const SceneEntry* entry = SceneRegistry::Find(request.name);
  SceneBuilder builder = entry != nullptr ? entry->builder : SceneBuilder{};
  // With no active scene, the new one becomes active before it is built, so ActiveSceneChanged
  // comes ahead of its Awake calls and of SceneLoaded.
  if (state.active == 0) SetActive(handle);
  {
    LogContext context("Building scene '" + request.name + "'");
    try {
      Runtime::BuildScope build;
      // Closed before the build scope, so objects made by Awake and OnEnable join the active
      // scene, as any other new root does.
      BuildingScene marker(handle);
      if (builder) builder();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  RaiseGuarded(SceneManager::SceneLoaded(), Scene(handle));
  request.operation->Complete();
}

// The roots are held as handles because a hook run by one destruction may destroy another root in
// the list, which then reads as null and is skipped. The fixed number of passes keeps hooks that
// go on making roots from holding the frame forever.
void DestroySceneObjects(int handle) {
  // OnDestroy may make new roots in the scene; a few passes take those too.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* root : Runtime::Current().Roots()) {
      if (root->SceneHandle() == handle) doomed.emplace_back(root);
    }
    if (doomed.empty()) return;
    for (auto& ref : doomed) {
      if (GameObject* object = ref.Get()) Runtime::Current().DestroyImmediate(object);
    }
  }
}

void RunUnload(Request& request) {
  auto& state = State();
  if (FindRecord(request.handle) == nullptr) {
    request.operation->Complete();
    return;
  }
  // Objects go while the record is still listed, so their OnDisable and OnDestroy can still look
  // up the scene and its name.
  DestroySceneObjects(request.handle);
  state.scenes.erase(std::remove_if(state.scenes.begin(), state.scenes.end(),
                                    [&](const SceneRecord& r) { return r.handle == request.handle; }),
                     state.scenes.end());
  HierarchyVersion::Bump();
  // The record is already erased, so the fallback can't pick the scene being unloaded. With scenes
  // 1, 2 and 3 loaded and 1 active, unloading 1 makes 2 active; unloading the last scene leaves 0.
  // This event comes before SceneUnloaded.
  if (state.active == request.handle) SetActive(state.scenes.empty() ? 0 : state.scenes.front().handle);
  RaiseGuarded(SceneManager::SceneUnloaded(), Scene(request.handle));
  request.operation->Complete();
}

}  // namespace

// The survivors' scene is valid even when it is empty. A default Scene has handle 0 and is not
// valid.
bool Scene::IsValid() const {
  return handle_ == SceneManager::kSurvivorsHandle || FindRecord(handle_) != nullptr;
}

bool Scene::IsLoaded() const { return IsValid(); }

std::string Scene::Name() const {
  if (handle_ == SceneManager::kSurvivorsHandle) return "DontDestroyOnLoad";
  const SceneRecord* record = FindRecord(handle_);
  return record != nullptr ? record->name : std::string();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  // Roots made before any scene was loaded carry handle 0, but this check keeps a default Scene
  // from listing them.
  if (!IsValid()) return roots;
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr) return roots;
  for (GameObject* root : runtime->Roots()) {
    if (root->SceneHandle() == handle_ && !root->IsPendingDestroy()) roots.push_back(root);
  }
  return roots;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  const SceneEntry* entry = SceneRegistry::Find(name);
  if (entry == nullptr) {
    throw std::invalid_argument("Scene '" + name +
                                "' couldn't be loaded because it has not been registered.");
  }
  Request request;
  request.load = true;
  request.name = name;
  // A count below 1 is raised to 1, which keeps the due frame from falling before the asking
  // frame.
  request.loadFrames = std::max(1, entry->loadFrames);
  request.askingFrame = AskingFrame();
  request.operation = std::make_shared<AsyncOperation>();
  auto operation = request.operation;
  State().queue.push_back(std::move(request));
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  // An unknown name gives handle 0, which has no record, so the result is null. When two loaded
  // scenes share a name, the earlier one is found until its unload has run.
  return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  SceneRecord* record = FindRecord(scene.Handle());
  if (record == nullptr || record->unloading) return nullptr;
  // Set when the unload is asked for, so a second request for this scene returns null. The scene
  // stays listed and valid until the queued unload runs.
  record->unloading = true;
  Request request;
  request.load = false;
  request.name = record->name;
  request.handle = record->handle;
  request.loadFrames = record->loadFrames;
  request.askingFrame = AskingFrame();
  request.operation = std::make_shared<AsyncOperation>();
  auto operation = request.operation;
  State().queue.push_back(std::move(request));
  return operation;
}

Scene SceneManager::GetActiveScene() { return Scene(State().active); }

bool SceneManager::SetActiveScene(Scene scene) {
  if (FindRecord(scene.Handle()) == nullptr) return false;
  SetActive(scene.Handle());
  return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  for (const auto& record : State().scenes) {
    if (record.name == name) return Scene(record.handle);
  }
  return Scene();
}

std::size_t SceneManager::SceneCount() { return State().scenes.size(); }

Scene SceneManager::GetSceneAt(std::size_t index) {
  const auto& scenes = State().scenes;
  return index < scenes.size() ? Scene(scenes[index].handle) : Scene();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  if (object->Parent() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root game objects ('" + object->Path() +
                      "' has a parent).");
    return;
  }
  // Unloads pick roots by their handle, so the new value is what keeps this object out of them.
  object->SetSceneHandle(kSurvivorsHandle);
}

Event<Scene>& SceneManager::SceneLoaded() {
  static Event<Scene> event("SceneManager::SceneLoaded");
  return event;
}

Event<Scene>& SceneManager::SceneUnloaded() {
  static Event<Scene> event("SceneManager::SceneUnloaded");
  return event;
}

Event<Scene, Scene>& SceneManager::ActiveSceneChanged() {
  static Event<Scene, Scene> event("SceneManager::ActiveSceneChanged");
  return event;
}

// The innermost running builder wins over the active scene. With neither, the result is 0, and
// RootsInSceneOrder lists such roots last.
int SceneManager::SceneForNewRoot() {
  const auto& state = State();
  return state.building.empty() ? state.active : state.building.back();
}

void SceneManager::CompleteDueOperations() {
  auto& state = State();
  const std::int64_t frame = Time::FrameCount();
  // Requests made while these run wait for the next frame's step.
  std::size_t remaining = state.queue.size();
  // Only the front is tested, so a request that is due still waits behind an earlier one that
  // isn't. The empty check matters when a callback calls Reset, which clears the queue while the
  // count is still above zero.
  while (remaining > 0 && !state.queue.empty() && state.queue.front().DueFrame() <= frame) {
    // Taken out of the queue before it runs, because builders, hooks and listeners may add
    // requests meanwhile.
    Request request = std::move(state.queue.front());
    state.queue.pop_front();
    --remaining;
    if (request.load) {
      RunLoad(request);
    } else {
      RunUnload(request);
    }
  }
  for (auto& request : state.queue) {
    const auto passed = static_cast<float>(frame - request.askingFrame + 1);
    const auto k = static_cast<float>(request.loadFrames);
    // Asked in frame 10 with 3 load frames, a request shows 1/3 at frame 10 and 2/3 at frame 11.
    // The cap holds it at 2/3 if it then has to wait for an earlier one, leaving 1 to completion.
    // With 1 load frame the value stays 0.
    if (passed > 0.0f) request.operation->SetProgress(std::min(passed, k - 1.0f) / k);
  }
}

std::vector<GameObject*> SceneManager::RootsInSceneOrder() {
  std::vector<GameObject*> ordered;
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr) return ordered;
  // One copy of the roots serves every pass below, so roots keep their creation order within each
  // scene.
  const std::vector<GameObject*> roots = runtime->Roots();
  auto take = [&](int handle) {
    for (GameObject* root : roots) {
      if (root->SceneHandle() == handle && !root->IsPendingDestroy()) ordered.push_back(root);
    }
  };
  for (const auto& record : State().scenes) take(record.handle);
  take(kSurvivorsHandle);
  // Objects made before any scene was loaded.
  take(0);
  return ordered;
}

// Queued requests are dropped without completing their operations, and handles count from 1 again.
// No game object is destroyed here.
void SceneManager::Reset() {
  State() = SceneState{};
  HierarchyVersion::Bump();
  SceneLoaded().RemoveAllListeners();
  SceneUnloaded().RemoveAllListeners();
  ActiveSceneChanged().RemoveAllListeners();
}

namespace {
// Checks an object before its children, so a parent wins over a descendant of the same name. An
// inactive object ends its branch, since nothing below it can be active in the hierarchy.
GameObject* FindInSubtree(GameObject& object, const std::string& name) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (object.Name() == name) return &object;
  for (GameObject* child : object.Children()) {
    if (GameObject* found = FindInSubtree(*child, name)) return found;
  }
  return nullptr;
}

void CollectTagged(GameObject& object, const std::string& tag, std::vector<GameObject*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (object.CompareTag(tag)) out.push_back(&object);
  for (GameObject* child : object.Children()) CollectTagged(*child, tag, out);
}
}  // namespace

GameObject* FindGameObject(const std::string& name) {
  for (GameObject* root : SceneManager::RootsInSceneOrder()) {
    if (!name.empty() && name.front() == '/') {
      // A path from a root: "/Root/Child".
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping an inactive object leaves its children off the stack too.
        if (!o->ActiveInHierarchy()) continue;
        if (o->Path() == name) return o;
        for (GameObject* child : o->Children()) stack.push_back(child);
      }
      continue;
    }
    if (GameObject* found = FindInSubtree(*root, name)) return found;
  }
  return nullptr;
}

// Collects every match and takes the first, so its order is that of FindGameObjectsWithTag.
GameObject* FindGameObjectWithTag(const std::string& tag) {
  std::vector<GameObject*> found = FindGameObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> found;
  for (GameObject* root : SceneManager::RootsInSceneOrder()) CollectTagged(*root, tag, found);
  return found;
}

}  // namespace engine

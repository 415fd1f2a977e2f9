// Loaded scenes: additive asynchronous loads and unloads of registered builders, the active
// scene, load and unload notifications, objects that survive unloads, and finding objects
// across the loaded scenes.
//
// The frame timeline of a load asked for in frame N of a scene registered with k load frames
// (default 1):
//   - the request returns an operation with progress 0; an unknown scene name throws;
//   - at the asynchronous-completion step of frames N .. N + k - 2 its progress rises
//     (1/k, 2/k, ...), staying below 1;
//   - at the asynchronous-completion step of frame N + k - 1 the builder runs into a dormant
//     tree; when it returns, Awake then OnEnable run over the new active objects in hierarchy
//     and component order; then SceneLoaded is raised and the operation completes (progress
//     exactly 1, IsDone true, seen by everyone from frame N + k on);
//   - Start of the new components runs in the next frame, before its Update.
// Unloads follow the same timeline with the scene's k; the scene's objects are destroyed at
// that step (their coroutines stop), SceneUnloaded is raised, and when the active scene went
// the first remaining scene becomes active. Loads and unloads complete in request order: one
// that is due waits for every earlier request. A request made between frames counts from the
// next frame; one made during the asynchronous-completion step itself (by a builder, an Awake
// or a listener) waits for the next frame's step.
//
// Membership: an object made while a builder runs belongs to that scene; any other new root
// belongs to the active scene; a child belongs to its parent's scene, and re-parenting moves
// it (with its subtree). DontDestroyOnLoad moves a root into the survivors' scene, which no
// unload touches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/coro/async_operation.h"
#include "engine/events/event.h"

namespace engine {

// A scene by handle. The value stays comparable after the scene is unloaded; it then reads as
// not valid.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int Handle() const { return handle_; }
  // Loaded (or the survivors' scene).
  bool IsValid() const;
  bool IsLoaded() const;
  std::string Name() const;
  // The scene's root objects in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t RootCount() const { return GetRootGameObjects().size(); }

  friend bool operator==(Scene, Scene) = default;

 private:
  int handle_ = 0;
};

class SceneManager {
 public:
  // Handle of the scene that holds the objects marked with DontDestroyOnLoad.
  static constexpr int kSurvivorsHandle = -1;

  // Starts an additive load of a registered scene; throws std::invalid_argument for an
  // unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Starts unloading the first loaded scene of that name (or that scene); nullptr when it is not
  // loaded or is already being unloaded.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

  static Scene GetActiveScene();
  // False (and nothing changes) when the scene is not loaded.
  static bool SetActiveScene(Scene scene);
  // The first loaded scene of that name; an invalid scene when none.
  static Scene GetSceneByName(const std::string& name);
  // Loaded scenes in load order (the survivors' scene is not counted).
  static std::size_t SceneCount();
  static Scene GetSceneAt(std::size_t index);

  // Moves object's root into the survivors' scene, so unloading its scene leaves it alive.
  // Only roots can be marked; for another object it logs a warning and does nothing.
  static void DontDestroyOnLoad(GameObject* object);

  static Event<Scene>& SceneLoaded();
  static Event<Scene>& SceneUnloaded();
  // (previous active scene, new active scene).
  static Event<Scene, Scene>& ActiveSceneChanged();

  // Runtime side: the scene a new root joins; the frame's asynchronous-completion step.
  static int SceneForNewRoot();
  static void CompleteDueOperations();

  // Every root of the loaded scenes in scene order, then the survivors.
  static std::vector<GameObject*> RootsInSceneOrder();

  static void Reset();
};

// Finding across the loaded scenes (scene order, then hierarchy order); only objects active
// in the hierarchy unless includeInactive.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* root : SceneManager::RootsInSceneOrder()) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  for (GameObject* root : SceneManager::RootsInSceneOrder()) {
    for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
  }
  return found;
}

// The first active object with that name, or with that path when name starts with "/".
GameObject* FindGameObject(const std::string& name);
GameObject* FindGameObjectWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

}  // namespace engine

// The runtime: owns every game object, drives the component lifecycle and runs frames.
//
// Lifecycle, as the driver calls it (main thread only; every call catches, logs an Exception
// and goes on):
//   Awake       once, when the object is first active in the hierarchy. A disabled component
//               on an active object gets Awake too. AddComponent on an active object runs it at
//               once; on an inactive object it waits for activation.
//   OnEnable    each time the component becomes enabled while its object is active in the
//               hierarchy. Activation walks the subtree depth-first in hierarchy order, and for
//               each component in component order runs Awake (first time) then OnEnable.
//   Start       once, before the component's first Update, in the frame's start phase, in
//               creation order; it waits while the component is disabled.
//   Update      each frame while active and enabled and started, in creation order.
//   LateUpdate  likewise, after the frame's coroutine step.
//   OnDisable   when the object leaves the hierarchy's active set or the component is disabled
//               (only after an OnEnable).
//   OnDestroy   once, when the component or its object is destroyed, if Awake ran.
// Objects made while a build is open (BuildScope) run no hooks until the build closes; then
// the new active objects get Awake and OnEnable in hierarchy and component order.
// A component's coroutines (engine/coro) stop when its object leaves the active hierarchy
// (after OnDisable) and when it is destroyed (before OnDestroy); disabling it does not stop them.
//
// Destroy is deferred to the end of the frame (children before their parent); DestroyImmediate
// runs OnDisable and OnDestroy at once, takes the object out of queries and handles at once,
// and frees its storage only outside every walk (a frame step, or a hook and what it calls):
// what a hook destroys is freed at the end of the frame at the latest.
//
// The frame, in order: time; FramePhase::Input; pending Starts; Update; FramePhase::UiEvents (the
// UI event system's step); FramePhase::Coroutines;
// LateUpdate; FramePhase::Render; FramePhase::EndOfFrame; deferred destruction;
// FramePhase::AsyncCompletion.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

class CoroutineScheduler;

struct RuntimeOptions {
  // The user's data folder (Application::PersistentDataPath).
  std::filesystem::path dataFolder;
  // The host's clock for UTC now; fixed in tests. Empty: the Unix epoch.
  std::function<std::chrono::system_clock::time_point()> utcClock;
  // Offset of local time from UTC.
  std::chrono::seconds localOffset{0};
  std::vector<std::string> commandLine;
};

// Points in the frame where engine subsystems (coroutines, input, scenes, drawing) do their
// step; see the frame order above.
enum class FramePhase { Input, Coroutines, Render, EndOfFrame, AsyncCompletion, UiEvents };

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  // Destroys every object (OnDisable and OnDestroy everywhere).
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* TryCurrent();

  const RuntimeOptions& Options() const { return options_; }

  // Runs one frame with the host's unscaled delta in seconds.
  void StepFrame(double unscaledDelta);
  // True while StepFrame runs (requests made between frames count from the next frame).
  bool InFrame() const { return inFrame_; }

  // Adds a step to a frame phase for the runtime's life; steps run in the order added.
  void AddFrameStep(FramePhase phase, std::function<void()> step);

  // The runner of every component's coroutines.
  CoroutineScheduler& Coroutines() { return *coroutines_; }

  void Destroy(Object* object);
  // Destroys the object at the end of the first frame whose scaled time is delaySeconds or
  // more past now (a delay of 0 or less: this frame).
  void Destroy(Object* object, float delaySeconds);
  void DestroyImmediate(Object* object);

  // Roots in creation order.
  std::vector<GameObject*> Roots() const;
  // The same list, without a copy; it changes as objects are made, moved and destroyed.
  const std::vector<GameObject*>& RootList() const { return roots_; }
  std::size_t GameObjectCount() const { return objects_.size(); }

  // While a build is open, new objects and components run no hooks; closing the last build
  // hands the new active objects Awake then OnEnable.
  class BuildScope {
   public:
    BuildScope();
    ~BuildScope() noexcept(false);
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };

  // Called by GameObject and Component.
  GameObject* CreateObject(std::string name, GameObject* parent);
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void OnEnabledChanged(Component& component);
  void OnParentChanged(GameObject& object, bool wasActiveInHierarchy);

  // Calls fn on every live component, guarded like a hook (used for application messages).
  void BroadcastToComponents(const char* hook, const std::function<void(Component&)>& fn);

  // Runs a hook on one component with the log context set; an exception is logged.
  static void InvokeHook(Component& component, const char* hook, void (Component::*method)());
  // The application messages, for Application's broadcasts (which guard them).
  static void SendApplicationFocus(Component& component, bool focused) {
    component.OnApplicationFocus(focused);
  }
  static void SendApplicationPause(Component& component, bool paused) {
    component.OnApplicationPause(paused);
  }
  static void SendApplicationQuit(Component& component) { component.OnApplicationQuit(); }

 private:
  friend class GameObject;

  void ActivateSubtree(GameObject& root);
  void DeactivateSubtree(GameObject& root);
  void QueueStart(Component& component);
  // A component added to a live object while a build is open: its first hooks wait for the
  // build to close, whatever happens to its object or its enabled flag meanwhile.
  bool WaitsForBuild(const Component& component) const;
  void RunStarts();
  template <void (Component::*method)()>
  void RunUpdates(const std::vector<Component*>& list, const char* hook);
  void RunPhase(FramePhase phase);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ProcessDestroyQueue();
  void FreeGraveyard();
  void CompactLists();

  RuntimeOptions options_;
  std::unique_ptr<CoroutineScheduler> coroutines_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owner of every game object
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // creation order; nulls compacted between walks
  // The components whose class overrides Update, and LateUpdate: subsequences of components_
  // in the same order, compacted with it.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  struct TimedDestroy {
    ObjectId id;
    double dueScaledTime;
  };
  std::vector<TimedDestroy> timedDestroys_;  // delayed destroys in request order
  std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed after the walk
  std::vector<std::function<void()>> phaseSteps_[6];
  std::vector<GameObject*> builtObjects_;
  int buildDepth_ = 0;
  int walkDepth_ = 0;
  std::uint64_t nextCreationIndex_ = 1;
  bool listsDirty_ = false;
  bool tearingDown_ = false;
  bool inFrame_ = false;
};

}  // namespace engine

// The lifecycle driver and the frame loop.
#include "engine/core/runtime.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/application.h"
#include "engine/core/hierarchy_version.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/static_reset.h"
#include "engine/core/thread_check.h"
#include "engine/core/time.h"
#include "engine/core/walk_guard.h"
#include "engine/coro/coroutine_scheduler.h"
#include "engine/jobs/job_system.h"
#include "engine/io/resources.h"

namespace engine {
namespace {
// Drives objects and components from creation through their hooks to destruction. A new object
// wakes its components as they are attached or, inside a build, waits in builtObjects_ until the
// outermost BuildScope closes. StepFrame runs Start, Update and LateUpdate between the registered
// phase steps, then works off the destroy queue. What is destroyed leaves the object table, but
// its storage moves to the graveyard and is freed once walkDepth_ is back at zero, so callers
// further up the stack can still read it.
Runtime*& CurrentRuntime() {
  static Runtime* current = nullptr;
  return current;
}

// One hook call inside a walk that already holds the walk guard.
inline void CallHook(Component& component, const char* hook, void (Component::*method)()) {
  DriverFrame frame(hook, &component);
  try {
    (component.*method)();
  } catch (...) {
    // The exception ends this one hook; the walk that called it goes on with the next component.
    Debug::LogException(std::current_exception(), &component);
  }
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  if (CurrentRuntime() != nullptr) throw std::logic_error("a runtime already exists");
  SetMainThreadToCurrent();
  StaticReset::RegisterEngine();
  CurrentRuntime() = this;
  Time::SetClock(options_.utcClock, options_.localOffset);
  coroutines_ = std::make_unique<CoroutineScheduler>();
  AddFrameStep(FramePhase::Coroutines, [this] { coroutines_->Step(); });
  AddFrameStep(FramePhase::EndOfFrame, [this] { coroutines_->StepEndOfFrame(); });
  // Steps of one phase run in the order they were added, so scene operations complete before
  // addressable ones.
  AddFrameStep(FramePhase::AsyncCompletion, [] { SceneManager::CompleteDueOperations(); });
  AddFrameStep(FramePhase::AsyncCompletion, [] { Addressables::CompleteDueOperations(); });
}

Runtime::~Runtime() {
  tearingDown_ = true;
  // Everything goes, children with their roots, so OnDisable and OnDestroy run everywhere.
  while (!roots_.empty()) {
    // DestroyObjectNow takes the root out of roots_, which ends the loop. The last root is read
    // afresh each turn because hooks may add or destroy roots.
    GameObject* root = roots_.back();
    DestroyObjectNow(*root);
  }
  FreeGraveyard();
  objects_.clear();
  coroutines_->Clear();
  // Cleared last, because InvokeHook reaches walkDepth_ through this pointer without a null check,
  // and the teardown above runs OnDisable and OnDestroy through it.
  CurrentRuntime() = nullptr;
}

Runtime& Runtime::Current() {
  if (CurrentRuntime() == nullptr) throw std::logic_error("no engine runtime exists");
  return *CurrentRuntime();
}

Runtime* Runtime::TryCurrent() { return CurrentRuntime(); }

void Runtime::AddFrameStep(FramePhase phase, std::function<void()> step) {
  phaseSteps_[static_cast<int>(phase)].push_back(std::move(step));
}

void Runtime::RunPhase(FramePhase phase) {
  auto& steps = phaseSteps_[static_cast<int>(phase)];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    try {
      steps[i]();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

void Runtime::StepFrame(double unscaledDelta) {
  if (!RequireMainThread("Runtime::StepFrame")) return;
  // Being the outer object, this keeps inFrame_ true through the compaction and freeing at the
  // end, and drops it even when an exception leaves the frame.
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  Time::BeginFrame(unscaledDelta);
  {
    // The whole frame is one walk: a coroutine or phase step that destroys its own host at
    // once still runs inside it, so storage is only freed once the frame is done.
    WalkGuard guard(walkDepth_);
    RunPhase(FramePhase::Input);
    // Start comes before Update, so a component queued since the last frame can get both in this
    // one.
    RunStarts();
    RunUpdates<&Component::Update>(updaters_, "Update");
    RunPhase(FramePhase::UiEvents);
    RunPhase(FramePhase::Coroutines);
    RunUpdates<&Component::LateUpdate>(lateUpdaters_, "LateUpdate");
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    // Whatever was passed to Destroy earlier in the frame keeps resolving up to here. Something
    // marked by an AsyncCompletion step below waits for the next frame's pass.
    ProcessDestroyQueue();
    RunPhase(FramePhase::AsyncCompletion);
  }
  // Both calls do nothing while a walk is open, so they must stay outside the guard's block.
  CompactLists();
  FreeGraveyard();
}

void Runtime::InvokeHook(Component& component, const char* hook, void (Component::*method)()) {
  // Every hook counts as a walk: whoever called it (AddComponent, SetActive, a build closing)
  // still holds the component and its object, so what the hook destroys at once is freed later.
  WalkGuard guard(CurrentRuntime()->walkDepth_);
  CallHook(component, hook, method);
}

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
  if (!RequireMainThread("GameObject::Create")) return nullptr;
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  HierarchyVersion::Bump();
  // The object's position in objects_, which lets DestroyObjectNow remove it without a search.
  object->ownerIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (buildDepth_ > 0) {
    // A dormant object is passed over by OnComponentAttached and ActivateSubtree, so no hook runs
    // on it until the closing BuildScope clears the flag.
    object->dormant_ = true;
    builtObjects_.push_back(object);
  }
  if (parent != nullptr) {
    object->parent_ = parent;
    object->sceneHandle_ = parent->sceneHandle_;
    parent->children_.push_back(object);
    object->RefreshActiveInHierarchy();
  } else {
    // A new root belongs to the scene being built, else to the active scene.
    object->sceneHandle_ = SceneManager::SceneForNewRoot();
    roots_.push_back(object);
  }
  return object;
}

void Runtime::OnComponentAttached(Component& component) {
  component.creationIndex_ = nextCreationIndex_++;
  components_.push_back(&component);
  // The hook bits are read here, at attach time, so they must be set before the component is
  // attached.
  if ((component.frameHooks_ & Component::kUpdateHook) != 0) updaters_.push_back(&component);
  if ((component.frameHooks_ & Component::kLateUpdateHook) != 0) lateUpdaters_.push_back(&component);
  GameObject& owner = component.GetGameObject();
  if (buildDepth_ > 0 && !owner.dormant_) {
    // Added to a live object inside a build: its hooks wait for the build to close too.
    builtObjects_.push_back(&owner);
    return;
  }
  if (owner.dormant_ || !owner.ActiveInHierarchy()) return;
  // A component added to a live object wakes at once.
  component.awoken_ = true;
  InvokeHook(component, "Awake", &Component::Awake);
  // Awake may have destroyed the component, deactivated its owner, or toggled enabled so that
  // OnEnable already ran, hence the checks. A destroyed component can still be read here because
  // it sits in the graveyard.
  if (!IsAlive(&component) || component.destroyed_) return;
  if (component.enabled_ && owner.ActiveInHierarchy() && !component.enabledCalled_) {
    // Set before the call, so a component that disables itself inside OnEnable is seen as enabled
    // by OnEnabledChanged and gets its matching OnDisable.
    component.enabledCalled_ = true;
    InvokeHook(component, "OnEnable", &Component::OnEnable);
    QueueStart(component);
  }
}

void Runtime::QueueStart(Component& component) {
  // Start runs once in a component's life. Disabling and enabling it again before that must not
  // queue it twice.
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  startQueue_.push_back(&component);
}

bool Runtime::WaitsForBuild(const Component& component) const {
  // A component that woke before the build began is not held back, so toggling it during a build
  // still runs its hooks.
  if (buildDepth_ == 0 || component.awoken_) return false;
  const GameObject* owner = component.gameObject_;
  return std::find(builtObjects_.begin(), builtObjects_.end(), owner) != builtObjects_.end();
}

void Runtime::ActivateSubtree(GameObject& root) {
  if (root.destroyed_ || root.dormant_ || !root.ActiveInHierarchy()) return;
  const ObjectId rootId = root.Id();
  // Work over copies: a hook may add, remove or destroy components and children.
  std::vector<Ref<Component>> components;
  components.reserve(root.components_.size());
  for (auto& c : root.components_) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr || c->destroyed_ || WaitsForBuild(*c)) continue;
    // An earlier hook may have destroyed or deactivated the root. The remaining components stay as
    // they are, and a later activation picks them up.
    if (ObjectTable::Resolve(rootId) == nullptr || !root.ActiveInHierarchy()) return;
    // Awake runs for a disabled component too; OnEnable below also needs enabled_.
    if (!c->awoken_) {
      c->awoken_ = true;
      InvokeHook(*c, "Awake", &Component::Awake);
    }
    c = ref.Get();
    if (c == nullptr || c->destroyed_ || ObjectTable::Resolve(rootId) == nullptr) continue;
    if (c->enabled_ && !c->enabledCalled_ && root.ActiveInHierarchy()) {
      c->enabledCalled_ = true;
      InvokeHook(*c, "OnEnable", &Component::OnEnable);
      if (ref.Get() != nullptr) QueueStart(*c);
    }
  }
  // Copied after the root's own hooks have run, so children those hooks added or removed are taken
  // into account.
  std::vector<Ref<GameObject>> children(root.children_.begin(), root.children_.end());
  for (auto& child : children) {
    if (ObjectTable::Resolve(rootId) == nullptr) return;
    if (GameObject* c = child.Get()) ActivateSubtree(*c);
  }
}

void Runtime::DeactivateSubtree(GameObject& root) {
  const ObjectId rootId = root.Id();
  std::vector<Ref<Component>> components;
  for (auto& c : root.components_) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    // Tests whether OnEnable was called, not whether the component is enabled, so the two hooks
    // stay paired. Clearing the flag first keeps a nested deactivation from running OnDisable
    // again.
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      InvokeHook(*c, "OnDisable", &Component::OnDisable);
    }
    // Leaving the active hierarchy stops a host's coroutines; disabling alone does not.
    if (Component* host = ref.Get()) coroutines_->OnHostGone(*host);
  }
  std::vector<Ref<GameObject>> children(root.children_.begin(), root.children_.end());
  for (auto& child : children) {
    if (ObjectTable::Resolve(rootId) == nullptr) return;
    if (GameObject* c = child.Get()) DeactivateSubtree(*c);
  }
}

void Runtime::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  const bool now = object.ActiveInHierarchy();
  // Activating an object under an inactive parent leaves it inactive before and after, so no hook
  // runs; the parent's own activation reaches it later.
  if (now == wasActiveInHierarchy) return;
  if (now) {
    ActivateSubtree(object);
  } else {
    DeactivateSubtree(object);
  }
}

void Runtime::OnParentChanged(GameObject& object, bool wasActiveInHierarchy) {
  OnActiveChanged(object, wasActiveInHierarchy);
}

void Runtime::OnEnabledChanged(Component& component) {
  GameObject& owner = component.GetGameObject();
  if (owner.dormant_ || !owner.ActiveInHierarchy() || component.destroyed_) return;
  if (WaitsForBuild(component)) return;
  if (component.enabled_ && !component.enabledCalled_) {
    // A component that was attached during a build or while its owner was inactive may not have
    // woken yet, and Awake must precede OnEnable.
    if (!component.awoken_) {
      component.awoken_ = true;
      InvokeHook(component, "Awake", &Component::Awake);
    }
    component.enabledCalled_ = true;
    InvokeHook(component, "OnEnable", &Component::OnEnable);
    QueueStart(component);
  } else if (!component.enabled_ && component.enabledCalled_) {
    component.enabledCalled_ = false;
    InvokeHook(component, "OnDisable", &Component::OnDisable);
  }
}

void Runtime::RunStarts() {
  WalkGuard guard(walkDepth_);
  // Starts queued while these run wait for the next frame.
  std::vector<Component*> queue;
  queue.swap(startQueue_);
  // The queue is in the order components were enabled, but Start follows creation: indexes 5 and 2
  // queued in that order start as 2, then 5.
  std::stable_sort(queue.begin(), queue.end(), [](const Component* a, const Component* b) {
    return a->creationIndex_ < b->creationIndex_;
  });
  std::vector<Component*> waiting;
  for (Component* c : queue) {
    if (c->destroyed_) continue;
    if (!c->IsActiveAndEnabled()) {
      waiting.push_back(c);  // Start waits until the component is enabled again
      continue;
    }
    // Both flags change before the call, so a component that disables and enables itself inside
    // Start is not queued again.
    c->started_ = true;
    c->startQueued_ = false;
    InvokeHook(*c, "Start", &Component::Start);
  }
  // Waiting components keep startQueued_ set, so enabling them adds no second entry. They go ahead
  // of those queued during this walk.
  startQueue_.insert(startQueue_.begin(), waiting.begin(), waiting.end());
}

template <void (Component::*method)()>
void Runtime::RunUpdates(const std::vector<Component*>& list, const char* hook) {
  WalkGuard guard(walkDepth_);
  // The walk's driver frame names the hook once and each component in turn; a hook that runs
  // hooks of its own pushes and pops frames inside it.
  const DriverFrame frame(hook, nullptr);
  // Components added during the walk are appended; they have not started, so they are skipped.
  const std::size_t count = list.size();
  constexpr std::size_t kAhead = 8;  // components lie apart in memory: fetch a few ahead
  // Walks by index because a hook may attach a component and make the list reallocate. Nothing is
  // removed meanwhile, as CompactLists returns while a walk is open.
  for (std::size_t i = 0; i < count; ++i) {
    // With 10 entries, turns 0 and 1 fetch entries 8 and 9, and later turns fetch nothing.
    if (i + kAhead < count) __builtin_prefetch(list[i + kAhead]);
    Component* c = list[i];
    if (!c->Runnable()) continue;
    DriverFrame::current.object = c;  // the hook's name stays from the walk's frame
    try {
      (c->*method)();
    } catch (...) {
      Debug::LogException(std::current_exception(), c);
    }
  }
}

void Runtime::BroadcastToComponents(const char* hook, const std::function<void(Component&)>& fn) {
  WalkGuard guard(walkDepth_);
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // Disabled, inactive and not yet woken components get the call too, so fn must filter them out
    // itself if it needs to.
    if (c == nullptr || c->destroyed_) continue;
    DriverFrame frame(hook, c);
    try {
      fn(*c);
    } catch (...) {
      Debug::LogException(std::current_exception(), c);
    }
  }
}

void Runtime::Destroy(Object* object) {
  if (object == nullptr || !RequireMainThread("Object::Destroy")) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // The flag keeps a second request for the same object out of the queue.
    if (go->pendingDestroy_ || go->destroyed_) return;
    go->pendingDestroy_ = true;
    // A root marked for destruction drops out of the scene-order walks at once.
    HierarchyVersion::Bump();
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->pendingDestroy_ || c->destroyed_) return;
    c->pendingDestroy_ = true;
  } else {
    return;
  }
  // Queued by id, not pointer, so an entry whose object is destroyed and freed before the pass
  // simply stops resolving.
  destroyQueue_.push_back(object->Id());
}

void Runtime::Destroy(Object* object, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    Destroy(object);
    return;
  }
  if (object == nullptr || !RequireMainThread("Object::Destroy")) return;
  // A delay of 2.5 at scaled time 10 falls due at 12.5, and the first destroy pass at or after
  // that takes it. The object is not marked as pending until then.
  timedDestroys_.push_back({object->Id(), Time::ScaledTime() + static_cast<double>(delaySeconds)});
}

void Runtime::DestroyImmediate(Object* object) {
  if (object == nullptr || !RequireMainThread("Object::DestroyImmediate")) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (!go->destroyed_) DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (!c->destroyed_) DestroyComponentNow(*c);
  }
  // Outside a walk the storage is freed before this returns, so the caller must not use its
  // pointer afterwards. Inside a hook, freeing waits for the walk to end.
  if (walkDepth_ == 0) {
    CompactLists();
    FreeGraveyard();
  }
}

void Runtime::ProcessDestroyQueue() {
  if (!timedDestroys_.empty()) {
    const double now = Time::ScaledTime();
    std::vector<TimedDestroy> waiting;
    for (const TimedDestroy& entry : timedDestroys_) {
      if (entry.dueScaledTime > now) {
        waiting.push_back(entry);
      } else if (Object* due = ObjectTable::Resolve(entry.id)) {
        // This appends to destroyQueue_, which the loop below works off in the same call.
        Destroy(due);
      }
    }
    timedDestroys_ = std::move(waiting);
  }
  WalkGuard guard(walkDepth_);
  // OnDestroy may destroy more; those go in this same pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* object = ObjectTable::Resolve(destroyQueue_[i]);
    // Already gone, for example as the child of an earlier entry.
    if (object == nullptr) continue;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      if (!go->destroyed_) DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
      if (!c->destroyed_) DestroyComponentNow(*c);
    }
  }
  destroyQueue_.clear();
}

void Runtime::DestroyObjectNow(GameObject& object) {
  if (object.destroyed_) return;
  // Marked before any hook runs, so a hook that destroys this object again returns at the check
  // above.
  object.destroyed_ = true;
  object.pendingDestroy_ = true;
  HierarchyVersion::Bump();
  // Children first, last child first.
  while (!object.children_.empty()) {
    GameObject* child = object.children_.back();
    DestroyObjectNow(*child);
  }
  for (std::size_t i = object.components_.size(); i-- > 0;) {
    // A hook may destroy sibling components. With three, if destroying the last also removes the
    // middle one, the size drops to 1, index 1 is skipped and index 0 still goes.
    if (i < object.components_.size()) DestroyComponentNow(*object.components_[i]);
  }
  // Out of the hierarchy and the table.
  if (object.parent_ != nullptr) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
    object.RefreshActiveInHierarchy();
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  }
  // builtObjects_ holds raw pointers, and the closing BuildScope reads each one, so a destroyed
  // object must not stay listed.
  builtObjects_.erase(std::remove(builtObjects_.begin(), builtObjects_.end(), &object),
                      builtObjects_.end());
  // Done after the components' OnDestroy calls, so those hooks can still reach this object through
  // a handle.
  ObjectTable::Unregister(object.Id());
  const std::size_t index = object.ownerIndex_;
  if (index < objects_.size() && objects_[index].get() == &object) {
    graveyard_.push_back(std::move(objects_[index]));
    // The last object fills the gap. Removing the first of A, B, C moves C to index 0 and updates
    // its ownerIndex_; removing C itself needs no move.
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->ownerIndex_ = index;
    }
    objects_.pop_back();
  }
}

void Runtime::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    InvokeHook(component, "OnDisable", &Component::OnDisable);
  }
  // OnDisable may have destroyed this very component, in which case the nested call has done all
  // the work below.
  if (component.destroyed_) return;
  component.destroyed_ = true;
  component.pendingDestroy_ = true;
  HierarchyVersion::Bump();
  coroutines_->OnHostGone(component);
  // A component that never woke gets no OnDestroy.
  if (component.awoken_) InvokeHook(component, "OnDestroy", &Component::OnDestroy);
  ObjectTable::Unregister(component.Id());
  auto& list = component.GetGameObject().components_;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  if (it != list.end()) {
    graveyard_.push_back(std::move(*it));
    list.erase(it);
  }
  // The walk lists still hold this pointer. Erasing it now would shift entries under a running
  // walk, so CompactLists does it later.
  listsDirty_ = true;
}

void Runtime::CompactLists() {
  if (!listsDirty_ || walkDepth_ > 0) return;
  auto dead = [](const Component* c) { return c == nullptr || c->destroyed_; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), dead),
                    components_.end());
  updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), dead), updaters_.end());
  lateUpdaters_.erase(std::remove_if(lateUpdaters_.begin(), lateUpdaters_.end(), dead),
                      lateUpdaters_.end());
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead),
                    startQueue_.end());
  listsDirty_ = false;
}

void Runtime::FreeGraveyard() {
  if (walkDepth_ > 0) return;
  // The lists must drop destroyed components before their storage goes, since a later compaction
  // would read destroyed_ from freed memory.
  CompactLists();
  // No job body may still read an object that is about to be freed.
  if (!graveyard_.empty()) JobSystem::CompleteAll();
  // Freeing may run destructors that destroy more; loop until nothing is left.
  while (!graveyard_.empty()) {
    // Moved out first, so that destructors adding to graveyard_ do not alter the vector being
    // cleared.
    auto batch = std::move(graveyard_);
    graveyard_.clear();
    batch.clear();
  }
}

// Returns a copy, so creating or destroying roots does not disturb a caller's loop over the
// vector.
std::vector<GameObject*> Runtime::Roots() const { return roots_; }

Runtime::BuildScope::BuildScope() { ++Runtime::Current().buildDepth_; }

// Destructors are noexcept by default, and an exception leaving this one would then end the
// process.
Runtime::BuildScope::~BuildScope() noexcept(false) {
  Runtime& runtime = Runtime::Current();
  // For a prefab instantiated inside a scene build, the inner scope goes from 2 to 1 and returns;
  // the outer one reaches 0 and wakes everything. At depth 0, objects that hooks create wake at
  // once.
  if (--runtime.buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built(runtime.builtObjects_.begin(), runtime.builtObjects_.end());
  // Emptied before any hook runs, because a hook may open a build of its own and fill the list
  // again.
  runtime.builtObjects_.clear();
  for (auto& ref : built) {
    // The flags are cleared in a pass of their own, since ActivateSubtree would turn back at a
    // child that is still dormant.
    if (GameObject* o = ref.Get()) o->dormant_ = false;
  }
  std::unordered_set<const GameObject*> isNew;
  for (auto& ref : built) {
    if (GameObject* o = ref.Get()) isNew.insert(o);
  }
  // Top-most new objects in creation order; each walk covers its subtree.
  for (auto& ref : built) {
    GameObject* o = ref.Get();
    if (o == nullptr) continue;
    // For a new root with a new child, the root's walk covers the child, whose own turn is
    // skipped. An object listed twice is harmless, as awoken_ and enabledCalled_ stop repeated
    // hooks.
    if (o->parent_ == nullptr || isNew.count(o->parent_) == 0) runtime.ActivateSubtree(*o);
  }
}

}  // namespace engine

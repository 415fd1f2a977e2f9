// Volume registration and the stack blend.
#include "engine/render/volume.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Keeps the enabled volumes and the per-camera stacks, and blends the former into the latter.
// OnEnable and OnDisable maintain the list that Live prunes of dead references; StackOf finds or
// makes a camera's stack, and Update brings its kinds in line with the volumes, returns them to
// defaults and then applies the overrides. The volume list, the weak handle to the stacks and the
// current-stack pointer are function-local statics, so they are shared by the whole program.
std::vector<Ref<Volume>>& Volumes() {
  static std::vector<Ref<Volume>> volumes;  // in enable order
  return volumes;
}

// The stacks belong to the runtime they were made in (a frame step of that runtime holds
// them), so their components never outlive it.
struct Stacks {
  Runtime* runtime = nullptr;
  std::unordered_map<ObjectId, std::unique_ptr<VolumeStack>, ObjectIdHash> byCamera;
};

std::weak_ptr<Stacks>& CurrentStacks() {
  static std::weak_ptr<Stacks> stacks;
  return stacks;
}

std::shared_ptr<Stacks> StacksForNow() {
  Runtime* runtime = Runtime::TryCurrent();
  std::shared_ptr<Stacks> stacks = CurrentStacks().lock();
  if (stacks && stacks->runtime == runtime) return stacks;
  stacks = std::make_shared<Stacks>();
  stacks->runtime = runtime;
  CurrentStacks() = stacks;
  // The step does nothing when run; it exists for its capture. CurrentStacks holds only a weak
  // pointer, so this copy keeps the set alive once the callers have let go.
  if (runtime != nullptr) runtime->AddFrameStep(FramePhase::AsyncCompletion, [stacks] {});
  return stacks;
}

VolumeStack*& Current() {
  static VolumeStack* current = nullptr;
  return current;
}

}  // namespace

const std::vector<Ref<Volume>>& Volume::Live() {
  auto& list = Volumes();
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Volume>& v) { return !v; }), list.end());
  return list;
}

void Volume::Reset() { Volumes().clear(); }

void Volume::OnEnable() { Volumes().emplace_back(this); }

void Volume::OnDisable() {
  auto& list = Volumes();
  auto it = std::find_if(list.begin(), list.end(), [this](const Ref<Volume>& v) { return v.Id() == Id(); });
  if (it != list.end()) list.erase(it);
}

VolumeStack& VolumeManager::StackOf(const Camera& camera) {
  auto& slot = StacksForNow()->byCamera[camera.Id()];
  if (!slot) slot = std::make_unique<VolumeStack>();
  return *slot;
}

void VolumeManager::Update(VolumeStack& stack) {
  std::vector<Volume*> volumes;
  for (const Ref<Volume>& v : Volume::Live()) {
    if (v->isGlobal && v->weight > 0.0f) volumes.push_back(v.Get());
  }
  // Later volumes blend over earlier ones, so ties need a stable sort: priorities 1, 0, 1 in
  // enable order become 0, 1, 1, with the two equal ones still in enable order.
  std::stable_sort(volumes.begin(), volumes.end(), [](const Volume* a, const Volume* b) { return a->priority < b->priority; });

  // The kinds carried now; a kind no longer carried leaves the stack.
  std::unordered_map<std::type_index, bool> carried;
  for (Volume* v : volumes) {
    for (const auto& c : v->profile.Components()) {
      if (!c->active) continue;
      const std::type_index kind(typeid(*c));
      carried[kind] = true;
      auto& slot = stack.components_[kind];
      if (!slot) slot = c->MakeDefault();
    }
  }
  for (auto it = stack.components_.begin(); it != stack.components_.end();) {
    it = carried.count(it->first) != 0 ? std::next(it) : stack.components_.erase(it);
  }
  // Defaults first, then the volumes in priority order.
  for (auto& [kind, component] : stack.components_) {
    // Parameters are paired by index, which relies on both components being of the same kind and
    // listing their parameters in the same order.
    const std::unique_ptr<VolumeComponent> defaults = component->MakeDefault();
    const auto& target = component->Parameters();
    const auto& source = defaults->Parameters();
    for (std::size_t i = 0; i < target.size() && i < source.size(); ++i) target[i]->CopyFrom(*source[i]);
  }
  for (Volume* v : volumes) {
    const float t = std::clamp(v->weight, 0.0f, 1.0f);
    for (const auto& c : v->profile.Components()) {
      if (!c->active) continue;
      // The slot is already filled: the first pass made one for the kind of each active component
      // of these same volumes.
      VolumeComponent& target = *stack.components_[std::type_index(typeid(*c))];
      const auto& to = target.Parameters();
      const auto& from = c->Parameters();
      for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) {
        if (!from[i]->overrideState) continue;
        to[i]->BlendFrom(*from[i], t);
        to[i]->overrideState = true;
      }
    }
  }
}

VolumeStack* VolumeManager::CurrentStack() {
  // A stack freed with its runtime is no current stack.
  VolumeStack* current = Current();
  std::shared_ptr<Stacks> stacks = CurrentStacks().lock();
  if (current == nullptr || !stacks) return nullptr;
  // The pointer is only compared, not dereferenced, because its stack may be gone; a stack that is
  // not in this set is reported as none.
  for (const auto& [camera, stack] : stacks->byCamera) {
    if (stack.get() == current) return current;
  }
  return nullptr;
}
void VolumeManager::SetCurrentStack(VolumeStack* stack) { Current() = stack; }

void VolumeManager::Reset() {
  Current() = nullptr;
  if (std::shared_ptr<Stacks> stacks = CurrentStacks().lock()) stacks->byCamera.clear();
}

}  // namespace engine

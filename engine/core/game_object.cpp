// Game objects and the layer names.
#include "engine/core/game_object.h"

#include <algorithm>
#include <array>

#include "engine/core/hierarchy_version.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/thread_check.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Runtime::Current().CreateObject(std::move(name), parent);
}

namespace {
std::uint64_t& HierarchyVersionCounter() {
  // Starting at 1 means a cache whose stamp begins at 0 is stale on its first check.
  static std::uint64_t version = 1;
  return version;
}
}  // namespace

std::uint64_t HierarchyVersion::Current() { return HierarchyVersionCounter(); }
void HierarchyVersion::Bump() { ++HierarchyVersionCounter(); }

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = layer;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o;
}

// Looks at direct children only and returns the first match in sibling order, or nullptr.
GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* child : children_) {
    if (child->Name() == name) return child;
  }
  return nullptr;
}

// The walk starts at the object itself, so an object counts as its own child; SetParent relies on
// this to refuse making an object its own parent. A null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

void GameObject::SetParent(GameObject* parent) {
  if (!RequireMainThread("GameObject::SetParent")) return;
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(this)) {
    Debug::LogError("Cannot make '" + Name() + "' a child of its own descendant.");
    return;
  }
  Runtime& runtime = Runtime::Current();
  HierarchyVersion::Bump();
  // Read before parent_ changes, because RefreshActiveInHierarchy overwrites the flag and
  // OnParentChanged needs the old state.
  const bool wasActive = ActiveInHierarchy();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    auto& roots = runtime.roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(this);
    // The whole subtree takes the new parent's scene. An object that becomes a root keeps the
    // scene it had.
    SetSceneHandle(parent->sceneHandle_);
  } else {
    runtime.roots_.push_back(this);
  }
  // Has to follow the change of parent_, since it reads the new parent's flag, and come before
  // OnParentChanged so the runtime sees flags that are already right.
  RefreshActiveInHierarchy();
  if (!dormant_) runtime.OnParentChanged(*this, wasActive);
}

Scene GameObject::GetScene() const { return Scene(sceneHandle_); }

void GameObject::SetSceneHandle(int handle) {
  if (sceneHandle_ != handle) HierarchyVersion::Bump();
  sceneHandle_ = handle;
  for (GameObject* child : children_) child->SetSceneHandle(handle);
}

// When the object is not in the list the result is the list's size, not an error value.
std::size_t GameObject::SiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : Runtime::Current().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<std::size_t>(it - list.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ != nullptr ? parent_->children_ : Runtime::Current().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The clamp comes after the erase, so index counts places among the other siblings. In A, B, C,
  // moving A to index 2 gives B, C, A, and index 9 is cut to 2 with the same result.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
  HierarchyVersion::Bump();
}

std::string GameObject::Path() const {
  std::string path = "/" + Name();
  // Built from the leaf upwards by putting each ancestor in front: "/Tile", then "/Board/Tile".
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) path = "/" + o->Name() + path;
  return path;
}

void GameObject::RefreshActiveInHierarchy() {
  const bool active = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // Descendants depend on this object only through this flag, so when it stays the same their
  // flags are still right and the walk can stop. Turning on a child of an inactive parent ends
  // here, for example.
  if (active == activeInHierarchy_) return;
  HierarchyVersion::Bump();
  activeInHierarchy_ = active;
  // Each component holds a copy of the flag so that Component::Runnable need not read the object;
  // this loop and Attach keep the copies in step.
  for (auto& component : components_) component->ownerActive_ = active;
  for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (!RequireMainThread("GameObject::SetActive")) return;
  // Compares with the object's own flag, not the hierarchy's, so the wish is stored even under an
  // inactive parent and takes effect when that parent is turned on.
  if (active == activeSelf_ || destroyed_) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  if (!dormant_) Runtime::Current().OnActiveChanged(*this, wasActive);
}

// Takes ownership at once, so both a refusal and the throw below free the component.
bool GameObject::Attach(std::unique_ptr<Component> component) {
  if (!RequireMainThread("GameObject::AddComponent")) return false;
  if (destroyed_) throw MissingReferenceError("AddComponent on a destroyed game object");
  Component& c = *component;
  c.gameObject_ = this;
  c.ownerActive_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  HierarchyVersion::Bump();
  // Comes last because hooks may run from here: the owner, the active flag and the place in the
  // list must already be set. c stays valid after the move, since only the pointer to the
  // component moved.
  Runtime::Current().OnComponentAttached(c);
  return true;
}

std::vector<Component*> GameObject::AllComponents() const {
  std::vector<Component*> all;
  for (const auto& c : components_) {
    if (!c->destroyed_) all.push_back(c.get());
  }
  return all;
}

namespace {
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names;
  return names;
}
void DefaultLayerNames() {
  auto& names = LayerNames();
  names.fill("");
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}
struct LayerInit {
  LayerInit() { DefaultLayerNames(); }
};
std::array<std::string, 32>& Names() {
  static LayerInit init;
  return LayerNames();
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    // Unnamed layers hold an empty string, so without the empty test a search for "" would return
    // 3, the first layer without a default name.
    if (!name.empty() && names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return "";
  return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
  Names();
  DefaultLayerNames();
}

}  // namespace engine

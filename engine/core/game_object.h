// Game objects: a name, tag and layer, a place in the hierarchy, and an ordered list of
// components. Created, changed and destroyed on the main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Runtime;
class Scene;

class GameObject : public Object {
 public:
  // A new object; with a parent it is created as that parent's last child. Outside a build it
  // is live at once (it is active, so Awake and OnEnable run as components are added).
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // The object's pose; part of the object, not a component.
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  GameObject* Parent() const { return parent_; }
  GameObject* Root();
  const std::vector<GameObject*>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject* Child(std::size_t index) const { return children_.at(index); }
  GameObject* FindChild(const std::string& name) const;
  // Moves under parent (nullptr: a root), as its last child. Activation follows the new
  // parent. Refuses a cycle.
  void SetParent(GameObject* parent);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  bool IsChildOf(const GameObject* ancestor) const;
  // "/Root/Child/Grandchild".
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date as the object or an ancestor is toggled or moved.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->frameHooks_ = Component::FrameHooksOf<T>();
    // nullptr when refused (off the main thread): the component is already gone then.
    return Attach(std::move(component)) ? raw : nullptr;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  // This object first, then its descendants depth-first; only objects active in the
  // hierarchy unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) found.push_back(t);
      return true;
    });
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (!includeInactive && !o->ActiveInHierarchy()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (!includeInactive && !o->ActiveInHierarchy()) continue;
      for (T* t : o->GetComponents<T>()) found.push_back(t);
    }
    return found;
  }
  // All live components in order (including disabled ones).
  std::vector<Component*> AllComponents() const;

  bool IsPendingDestroy() const { return pendingDestroy_; }
  // Scene the object belongs to (0 before scenes are loaded); always its parent's.
  int SceneHandle() const { return sceneHandle_; }
  Scene GetScene() const;
  // Moves the object and its subtree into a scene.
  void SetSceneHandle(int handle);
  // Made while a build was open and not yet handed its hooks.
  bool IsDormant() const { return dormant_; }

 private:
  friend class Runtime;
  explicit GameObject(std::string name);

  // False when the call is refused; the component is freed then.
  bool Attach(std::unique_ptr<Component> component);
  // Recomputes the active-in-hierarchy flag from activeSelf_ and the parent's flag, and the
  // flags of the subtree when it changed. Called whenever activeSelf_ or parent_ changes.
  void RefreshActiveInHierarchy();
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (const GameObject* child : children_) {
      if (!child->VisitSubtree(includeInactive, visit)) return false;
    }
    return true;
  }

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  bool dormant_ = false;
  int sceneHandle_ = 0;
  std::size_t ownerIndex_ = 0;  // place in the runtime's owner list
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// The 32 layers and their names.
class Layers {
 public:
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);        // "" when unnamed
  static void SetLayerName(int layer, std::string name);
  static void Reset();
};

}  // namespace engine

// The base of every component. Its hooks are called by the lifecycle driver only (Runtime);
// the order is written down in runtime.h.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/coro/coroutine.h"

namespace engine {

class GameObject;
class Collider;
class Runtime;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  // Whether this component wants its hooks; a disabled component still gets Awake.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Marked by Destroy and waiting for the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Shortcuts to the owner's component queries.
  template <class T>
  T* GetComponent() const;

  // The object path and class, for logs ("/Board/Tile 3 (HexTile)").
  std::string Describe() const;
  std::string DescribeForLog() const override { return Describe(); }

  // Runs coroutine on this component at once, up to its first suspension, and keeps it
  // running until it ends, is stopped, or this component's object leaves the active hierarchy
  // or is destroyed (disabling the component does not stop it). On an object inactive in the
  // hierarchy it logs an error and starts nothing (the empty handle).
  CoroutineHandle StartCoroutine(Coroutine coroutine);
  // Stops one of this component's coroutines; from inside that coroutine the stop takes effect
  // at its next suspension.
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // The mouse pointer came over or left this object's colliders (see physics.h).
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}

 private:
  friend class Runtime;
  friend class GameObject;

  // The per-frame hooks a class overrides, decided once from its type when it is added: the
  // frame walks only the components whose class has the hook. A class that names the hook at
  // all (public, protected or private, or an overload) counts as overriding it.
  static constexpr std::uint8_t kUpdateHook = 1;
  static constexpr std::uint8_t kLateUpdateHook = 2;
  static constexpr std::uint8_t kAllFrameHooks = kUpdateHook | kLateUpdateHook;
  template <class T>
  static constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!requires { &T::Update; }) {
      hooks |= kUpdateHook;
    } else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
      hooks |= kUpdateHook;
    }
    if constexpr (!requires { &T::LateUpdate; }) {
      hooks |= kLateUpdateHook;
    } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
      hooks |= kLateUpdateHook;
    }
    return hooks;
  }

  // Enabled, its object active in the hierarchy, started and not destroyed: the frame walk's
  // test, over the four flags that lead the fields (one cache line with the object's start),
  // with no branch between them.
  bool Runnable() const { return enabled_ & ownerActive_ & started_ & !destroyed_; }

  // The flags the frame walk reads come first, next to the object's start.
  bool enabled_ = true;
  bool ownerActive_ = true;  // the owner's ActiveInHierarchy, kept by the owner
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy ran; gone from queries
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool pendingDestroy_ = false;
  std::uint8_t frameHooks_ = kAllFrameHooks;
  std::uint64_t creationIndex_ = 0;
};

}  // namespace engine

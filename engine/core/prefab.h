// Prefabs: registered builders of object trees, named by a stable, comparable, hashable
// reference, and Instantiate, which builds a fresh copy each time.
//
// Instantiate builds the copy dormant, as a scene builder does (no hook runs while it builds),
// so references the builder sets between the copy's own objects point into that copy and two
// instances share nothing. The root's active flag is the prefab's; then, when the copy is
// active in the hierarchy, Awake and OnEnable run over it at once, in hierarchy and component
// order. A root with no parent joins the scene being built, else the active scene; with a
// parent, the parent's scene. Inside an open build (a scene builder instantiating a prefab)
// the hooks wait for that build to close.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

// Names a registered prefab. The same name keeps the same reference when registered again.
class PrefabRef {
 public:
  PrefabRef() = default;

  bool IsValid() const;
  std::uint32_t Id() const { return id_; }
  std::string Name() const;
  // The prefab root's own active flag: an inactive prefab gives inactive copies.
  bool ActiveSelf() const;

  friend bool operator==(PrefabRef, PrefabRef) = default;
  friend auto operator<=>(PrefabRef, PrefabRef) = default;

 private:
  friend class PrefabRegistry;
  explicit PrefabRef(std::uint32_t id) : id_(id) {}
  std::uint32_t id_ = 0;
};

struct PrefabRefHash {
  std::size_t operator()(PrefabRef prefab) const noexcept {
    return std::hash<std::uint32_t>{}(prefab.Id());
  }
};

// Makes one copy's root (with no parent) and everything under it; returns the root.
using PrefabBuilder = std::function<GameObject*()>;

class PrefabRegistry {
 public:
  // Registers or replaces the prefab under name.
  static PrefabRef Register(std::string name, PrefabBuilder builder, bool active = true);
  // The reference of a registered name; an invalid one when none.
  static PrefabRef Find(const std::string& name);
  static void Reset();

 private:
  friend class PrefabRef;
  friend GameObject* Instantiate(PrefabRef prefab, GameObject* parent);
};

// A new copy of prefab, under parent when given. Throws std::invalid_argument for an invalid
// reference and std::runtime_error when the builder makes no root. Returns nullptr when the
// copy's own Awake destroyed it.
GameObject* Instantiate(PrefabRef prefab, GameObject* parent = nullptr);

}  // namespace engine

// TreeCopy: a copy of a live object tree that keeps only the component types the caller
// allows, each copied by the caller's own function, and leaves out the subtrees it names.
//
// The copy has the source's names, tags, layers, active flags and local poses. Its root is built
// inactive (so no hook of a copied component runs while it is built) and stays so until the
// caller activates it; the root's own active flag is not taken from the source. A component
// matches an allowed type when its class is that type or derives from it; the first allowed
// type that matches copies it, and a component matches at most once. References the copied
// fields hold keep pointing where the source's did.
#pragma once

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

class TreeCopy {
 public:
  // Components of class T (or derived) are copied: a new T is added to the copy's object, then
  // copyFields (source, copy) runs; without copyFields the new T keeps its defaults.
  template <class T>
  TreeCopy& Allow(std::function<void(const T&, T&)> copyFields = {}) {
    rules_.push_back(Rule{[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                          [copyFields](const Component& source, GameObject& target) {
                            T* copy = target.AddComponent<T>();
                            if (copy != nullptr && copyFields) copyFields(static_cast<const T&>(source), *copy);
                          }});
    return *this;
  }
  // Leaves out this object and everything under it (not the root itself).
  TreeCopy& Skip(const GameObject* subtreeRoot) {
    if (subtreeRoot != nullptr) skipped_.insert(subtreeRoot->Id());
    return *this;
  }

  // The copy of source under parent (a root without one), inactive.
  GameObject* Copy(const GameObject& source, GameObject* parent) const;

 private:
  struct Rule {
    std::function<bool(const Component&)> matches;
    std::function<void(const Component&, GameObject&)> copy;
  };
  void CopyInto(const GameObject& source, GameObject& target) const;

  std::vector<Rule> rules_;
  std::unordered_set<ObjectId, ObjectIdHash> skipped_;
};

}  // namespace engine

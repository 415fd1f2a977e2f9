// The physics step: each frame, before Update, every pair of enabled colliders on objects
// active in the hierarchy, at least one of them a trigger, is tested for overlap (boxes that
// touch overlap). A pair that starts overlapping sends OnTriggerEnter, one that goes on
// overlapping OnTriggerStay, and one that stops OnTriggerExit, to the enabled components of
// both objects (each told about the other collider), pairs in the order the colliders were
// enabled. A pair whose collider is disabled or destroyed is dropped without an exit message.
// Two colliders on one object never pair. Main thread only.
#pragma once

#include <cstddef>

namespace engine {

class Collider;

class Physics {
 public:
  // Adds the physics step to the current runtime's frame once (colliders call it when they
  // are enabled).
  static void EnsureInstalled();
  // One overlap pass; the frame runs it, tests may call it directly.
  static void Step();
  // Pairs overlapping after the last step.
  static std::size_t OverlapCount();

  static void AddCollider(Collider& collider);
  static void RemoveCollider(Collider& collider);

  static void Reset();
};

}  // namespace engine

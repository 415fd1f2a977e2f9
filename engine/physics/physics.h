// The physics step: each frame, before Update, every pair of enabled colliders on objects
// active in the hierarchy, at least one of them a trigger, is tested for overlap (shapes that
// touch overlap; a sphere is tested as a sphere against spheres and boxes). A pair that starts overlapping sends OnTriggerEnter, one that goes on
// overlapping OnTriggerStay, and one that stops OnTriggerExit, to the enabled components of
// both objects (each told about the other collider), pairs in the order the colliders were
// enabled. A pair whose collider is disabled or destroyed is dropped without an exit message.
// Two colliders on one object never pair. Main thread only.
//
// Layers: a pair of colliders whose two layers are set to ignore each other never overlaps (no
// trigger messages); every pair of layers collides unless told otherwise.
//
// Mouse messages: after the overlap pass, when there is a main camera and a mouse, the ray from
// the camera through the mouse position picks the nearest collider (triggers by the ray casts'
// rule); when its object differs from the one picked before, the old object's enabled components
// get OnMouseExit, then the new object's enabled components get OnMouseEnter.
// An object that is destroyed or loses its collider gets no exit message.
//
// Box casts sweep an axis-aligned box (the orientation is not used: boxes do not turn here) along
// a direction and report the colliders it meets by the ray casts' rules (a shape that already
// overlaps the box at the start is not hit); a sphere is met as its bounding box.
//
// Ray casts test the ray against the world box (or sphere) of every enabled collider on an object
// active in the hierarchy whose layer is in the mask. A shape that holds the ray's origin is not
// hit (a ray leaves a shape without a hit). Two rules of every ray cast:
// - Triggers: the default (QueryTriggerInteraction::UseGlobal) follows QueriesHitTriggers(),
//   which is true unless changed, so by default trigger colliders are reported too; Ignore
//   leaves them out and Collide reports them whatever the global setting.
// - Order: hits are reported nearest first; hits at equal distances keep the order in which
//   their colliders were enabled. A buffer shorter than the hit count keeps the nearest hits
//   in that order, so a one-element buffer gets the nearest hit.
#pragma once

#include <cstddef>
#include <span>

#include "engine/core/object.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Every layer.
inline constexpr int kAllLayers = ~0;

struct RaycastHit {
  Vector3 point;         // where the ray enters the box
  float distance = 0.0f; // from the ray's origin
  Ref<Collider> collider;
};

class Physics {
 public:
  // Adds the physics step to the current runtime's frame once (colliders call it when they
  // are enabled).
  static void EnsureInstalled();
  // One overlap pass; the frame runs it, tests may call it directly.
  static void Step();
  // Pairs overlapping after the last step.
  static std::size_t OverlapCount();

  // Fills hits (nearest first, see above) and returns how many it filled: at most its size.
  // maxDistance bounds the distance (a hit at exactly maxDistance counts). Allocates nothing.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = 3.402823466e38f,
                             int layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The box (centre, half extents) swept along direction (normalised here; a zero direction
  // meets nothing) up to maxDistance, into hits as RaycastNonAlloc fills them.
  static int BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::span<RaycastHit> hits,
                             float maxDistance = 3.402823466e38f, int layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // The mouse-message pass; the frame runs it after Step, tests may call it directly.
  static void StepMouseMessages();

  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static void AddCollider(Collider& collider);
  static void RemoveCollider(Collider& collider);

  static void Reset();
};

}  // namespace engine

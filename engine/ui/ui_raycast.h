// Ray casts against the UI at a window point.
//
// Engine rules: a graphic is hit when it is active and enabled, is a ray-cast target, has a
// RectTransform, sits under an enabled Canvas, and its window rectangle holds the point (bounds
// included). Results come top-most first: higher canvas sort order first, then, within one
// canvas, later in hierarchy order (drawn later) first.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int sortOrder = 0;
  int depth = 0;  // draw index; higher is nearer the top
  Vector2 screenPosition;

  GameObject* Object() const { return gameObject.Get(); }
  bool IsValid() const { return gameObject.IsAlive(); }
};

class UiRaycast {
 public:
  // Every drawable graphic, bottom-most first.
  static std::vector<Graphic*> DrawOrder();
  // Clears results, then appends every hit at position, top-most first.
  static void RaycastAll(Vector2 position, std::vector<RaycastResult>& results);
};

}  // namespace engine::ui

// The UI ray cast at a screen point: every enabled UI raycaster reports the UI elements under
// the point. The concrete raycasters (over UI rectangles) derive from UiRaycaster.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector2.h"

namespace engine::ui {

class EventSystem;

// The pointer of one UI query: its screen position in pixels.
struct PointerEventData {
  Vector2 position;
};

struct RaycastResult {
  Ref<GameObject> gameObject;
};

class UiRaycaster : public Component {
 public:
  // Appends the elements of this raycaster under the pointer.
  virtual void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) = 0;

  // The event system's ray cast over every enabled raycaster, in enable order, appending to
  // results. Allocates nothing once results has room.
  static void RaycastAll(const EventSystem& eventSystem, const PointerEventData& pointer,
                         std::vector<RaycastResult>& results);

  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui

// Data handed to UI event handlers.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_raycast.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class EventSystem;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem);
  virtual ~BaseEventData() = default;

  // A handler marks the event used so the sender knows it was taken.
  bool Used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  EventSystem* GetEventSystem() const;
  // The event system's selected object.
  GameObject* SelectedObject() const;

 private:
  Ref<EventSystem> eventSystem_;
  bool used_ = false;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  PointerButton button = PointerButton::Left;
  int clickCount = 0;
  float clickTime = 0.0f;  // unscaled time of the last press
  // A press stays eligible for a click until its drag begins.
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;     // the object the pointer is over
  Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the object under the press, handler or not
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerClick;  // the click handler found at the press
  Ref<GameObject> pointerDrag;   // the object being dragged
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;

  // Changing the pressed object keeps the one before as lastPress.
  void SetPointerPress(GameObject* object);

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine::ui

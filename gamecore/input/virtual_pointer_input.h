// The gamepad pointer: a pointer the program moves that turns the pad's confirm button or the
// left mouse button into UI pointer events at its position (click on press; begin-drag, drag
// and end-drag while held; enter and exit as it moves). It also hosts the delayed UI
// selection and opens the on-screen keyboard for input fields.
//
// A drag whose target was destroyed while held ends without an end-drag: Dragging turns false
// and DragTarget none at the next hold or release step.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/ui/event_data.h"
#include "engine/ui/input_field.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/pointer_frame_hook.h"

namespace gamecore {

class VirtualPointerInput : public engine::Component {
 public:
  // The pointer that woke last; none before.
  static VirtualPointerInput* Instance();

  engine::Vector3 Position;
  // Reusable event data for ray casts; made at start.
  std::unique_ptr<engine::ui::PointerEventData> PointerData;
  std::vector<engine::ui::RaycastResult> RaycastResults;
  // Objects sent pointer-enter and not yet pointer-exit.
  std::vector<engine::Ref<engine::GameObject>> HoveredObjects;
  bool Active = false;
  engine::Vector2 PressPosition;
  bool Dragging = false;
  engine::Ref<engine::GameObject> DragTarget;
  InterfaceRef<PointerFrameHook> FrameHook;
  engine::Ref<engine::ui::InputField> KeyboardTarget;

  void SetFrameHook(PointerFrameHook* hook) { FrameHook = hook; }
  // Moves the pointer (clamped to the window) and sends enter and exit.
  void MoveTo(float x, float y);
  // The frame's press, hold and release step; the game manager calls it once per frame.
  void ProcessPointer();

  // Makes the field the keyboard target and opens the on-screen keyboard for it, unless the
  // platform brings its own text input.
  void OpenKeyboardFor(engine::ui::InputField* field);
  void OnKeyboardClosed();

  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::unique_ptr<engine::ui::PointerEventData> FreshEvent() const;
  void RaycastAll();
  bool Pressed() const;
  bool Held() const;
  bool Released() const;
};

}  // namespace gamecore

// The event system's input module: the mouse handled like the engine's standalone module, and
// navigation, submit and cancel taken from the input state, one selection step per press.
//
// Mouse handling, as our engine does it: a press selects (deselecting when the selection
// changes), sends pointer-down up the hierarchy and takes the click handler when nothing took
// it; a second press on the same object under 0.3 s of unscaled time counts a double click.
// The press stays eligible for a click until its drag begins; a drag begins once the pointer
// moved the event system's drag threshold from the press. A release sends pointer-up, then
// click when eligible on the same click handler, else drop when dragging; then end-drag.
// There are no touches: the touch pass finds nothing. CurrentPointerEvent is set at every
// press and release, so focus loss releases a drag running since the first press.
#pragma once

#include "engine/events/event.h"
#include "engine/ui/base_input_module.h"

namespace gamecore {

class GamepadNavigator : public engine::ui::PointerInputModule {
 public:
  static engine::Event<>& SelectionMoved();

  // The event data of the last mouse press or release; none after focus loss.
  engine::ui::PointerEventData* CurrentPointerEvent = nullptr;

  bool ShouldIgnoreEventsOnNoFocus() const;
  void UpdateModule() override;
  bool IsModuleSupported() override { return true; }
  void ActivateModule() override;
  void DeactivateModule() override;
  void Process() override;

  bool ProcessTouchEvents();
  void ProcessMouseEvent(int id);
  void ProcessMousePress(engine::ui::MouseButtonEventData& data);
  void ReleaseMouse(engine::ui::PointerEventData& data, engine::GameObject* currentOverGo);
  bool SendUpdateEventToSelectedObject();
  bool SendSubmitAndCancel();

  static void Reset();

 private:
  bool UnfocusedOnDesktop() const;
  void Navigate();
};

}  // namespace gamecore

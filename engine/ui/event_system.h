// The UI event system: which object holds the UI selection, the ray cast into the UI, and the
// frame's input-module step.
//
// The current event system is the first one enabled that is still enabled. Once per frame,
// between the Update walk and the coroutine step (FramePhase::UiEvents), the current event
// system runs UpdateModule on every module of its object, makes the first module that may
// activate the current one (deactivating the one before), and calls its Process.
// A selection change sends deselect to the old object, then select to the new one; selecting
// the object already selected, or selecting from inside a select or deselect handler, does
// nothing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_raycast.h"

namespace engine::ui {

class BaseInputModule;

class EventSystem : public Component {
 public:
  // None when no event system is enabled.
  static EventSystem* Current();

  // The selected object; none when nothing is selected or it was destroyed.
  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* selected);
  void SetSelectedGameObject(GameObject* selected, BaseEventData& data);
  // True while a selection change sends its events.
  bool AlreadySelecting() const { return alreadySelecting_; }

  GameObject* FirstSelectedGameObject() const { return firstSelected_.Get(); }
  void SetFirstSelectedGameObject(GameObject* object) { firstSelected_ = object; }

  // Whether modules send navigation, submit and cancel. On by default.
  bool SendNavigationEvents() const { return sendNavigationEvents_; }
  void SetSendNavigationEvents(bool send) { sendNavigationEvents_ = send; }

  // Window pixels a press must move before its drag begins. 10 by default.
  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels; }

  // The application's focus as the event system last heard it (true at start).
  bool IsFocused() const { return focused_; }

  BaseInputModule* CurrentInputModule() const { return currentModule_.Get(); }

  // Ray cast into the UI at the event's position (see ui_raycast.h for the rules).
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

  // The frame's module step on the current event system.
  static void StepCurrent();
  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override { focused_ = focused; }

 private:
  void Step();

  Ref<GameObject> selected_;
  Ref<GameObject> firstSelected_;
  Ref<BaseInputModule> currentModule_;
  bool sendNavigationEvents_ = true;
  bool alreadySelecting_ = false;
  bool focused_ = true;
  int dragThreshold_ = 10;
};

}  // namespace engine::ui

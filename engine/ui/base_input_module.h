// Input-module bases of the UI event system. The event system runs, once per frame, every
// module's UpdateModule, then activates the first module that may activate (deactivating the
// previous one) and calls its Process.
#pragma once

#include <map>
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/event_data.h"

namespace engine::ui {

class EventSystem;

class BaseInputModule : public Component {
 public:
  virtual void UpdateModule() {}
  virtual bool IsModuleSupported() { return true; }
  // Engine rule: the component is enabled and its object active.
  virtual bool ShouldActivateModule() { return IsActiveAndEnabled(); }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  virtual void Process() = 0;

  // The event system on this module's object; none when there is none.
  EventSystem* GetEventSystem() const;
  // A reset base event data, reused by the module.
  BaseEventData& GetBaseEventData();

 protected:
  // Sends exit to the objects the pointer left and enter to those it entered, up to the
  // common ancestor of the old and new objects under the pointer.
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

 private:
  std::unique_ptr<BaseEventData> baseEventData_;
};

enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

struct MouseButtonEventData {
  FramePressState buttonState = FramePressState::NotChanged;
  PointerEventData* buttonData = nullptr;
  bool PressedThisFrame() const {
    return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
  }
  bool ReleasedThisFrame() const {
    return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
  }
};

// Pointer bookkeeping: event data per pointer id, the mouse's three buttons, movement and drag.
class PointerInputModule : public BaseInputModule {
 public:
  static constexpr int kMouseLeftId = -1;
  static constexpr int kMouseRightId = -2;
  static constexpr int kMouseMiddleId = -3;

  struct MouseState {
    MouseButtonEventData left;
    MouseButtonEventData right;
    MouseButtonEventData middle;
  };

  void DeactivateModule() override;

 protected:
  // The pointer's data; created when asked to. True when it was created.
  bool GetPointerData(int id, PointerEventData*& data, bool create);
  void RemovePointerData(int id);
  // Reads the current mouse: position, delta, scroll, a ray cast, and each button's press
  // state this frame. Without a mouse every state is NotChanged.
  MouseState& GetMousePointerEventData();
  void ProcessMove(PointerEventData& data);
  // Begins the drag past the drag threshold (or at once without threshold), then drags.
  void ProcessDrag(PointerEventData& data);
  void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
  void ClearSelection();

 private:
  std::map<int, std::unique_ptr<PointerEventData>> pointerData_;
  MouseState mouseState_;
};

}  // namespace engine::ui

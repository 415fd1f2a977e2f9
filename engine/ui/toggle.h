// A UI toggle: an on state that a left click or a submit flips while active and interactable,
// with a value-changed event raised on every change made with notification.
#pragma once

#include "engine/events/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  bool IsOn() const { return isOn_; }
  // Raises the value-changed event when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  Event<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 private:
  void InternalToggle();
  bool isOn_ = false;
  Event<bool> onValueChanged_;
};

}  // namespace engine::ui

// The toggle's state and its flips.
#include "engine/ui/toggle.h"

namespace engine::ui {

// Holds an on/off state whose event is raised after the new value is stored, so listeners read the
// current state. Clicks and submits share one interactable check, which direct calls to SetIsOn
// skip.
void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged_.Raise(isOn_);
}

void Toggle::InternalToggle() {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

}  // namespace engine::ui

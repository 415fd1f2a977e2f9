// The title menu's tab buttons.
#include "gamecore/hud/widgets/exclusive_quill_panel.h"

#include "gamecore/menus/front_end_menu.h"

namespace gamecore {

// Keeps one process-wide slot for the current tab and moves it on selection, hover or activation.
// Hover and Activate share BecomeCurrentSelected, which deselects the old tab; OnSelect clears the
// old tab's flags itself.
engine::Ref<ExclusiveQuillPanel>& ExclusiveQuillPanel::CurrentSlot() {
  static engine::Ref<ExclusiveQuillPanel> current;
  return current;
}

engine::Ref<ExclusiveQuillPanel> ExclusiveQuillPanel::Current() { return CurrentSlot(); }

bool ExclusiveQuillPanel::IsCurrent(const engine::Ref<ExclusiveQuillPanel>& panel) { return CurrentSlot() == panel; }

void ExclusiveQuillPanel::Reset() { CurrentSlot().Reset(); }

void ExclusiveQuillPanel::OnSelect(engine::ui::BaseEventData& e) {
  StatefulButton::OnSelect(e);
  ExclusiveQuillPanel* previous = CurrentSlot().Get();
  if (previous != nullptr && previous != this && !previous->SelectionLocked) {
    previous->SelectionLocked = false;
    previous->Selected = false;
    previous->UpdateVisualState();
  }
  // The slot moves even when the old tab was locked and so kept its flags.
  CurrentSlot() = this;
}

void ExclusiveQuillPanel::OnPointerEnter(engine::ui::PointerEventData& e) {
  StatefulButton::OnPointerEnter(e);
  BecomeCurrentSelected();
}

void ExclusiveQuillPanel::Activate() {
  BecomeCurrentSelected();
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) menu->ShowPage(Page);
}

void ExclusiveQuillPanel::BecomeCurrentSelected() {
  // When this tab is already current it is deselected and then selected again, so it ends
  // selected.
  if (ExclusiveQuillPanel* previous = CurrentSlot().Get()) previous->SetSelected(false);
  CurrentSlot() = this;
  SetSelected(true);
}

}  // namespace gamecore

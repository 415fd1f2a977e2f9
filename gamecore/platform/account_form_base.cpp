// The form base and its one-level-at-a-time navigation.
#include "gamecore/platform/account_form_base.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace gamecore {

void AccountFormBase::AddPanel(ScreenPanelBase* panel) {
  const engine::Ref<ScreenPanelBase> ref(panel);
  if (!ref) return;
  const bool listed =
      std::any_of(SubPanels.begin(), SubPanels.end(), [&](const auto& item) { return item.Id() == ref.Id(); });
  // Panels already listed in the scene still need the subscription below, which is why Awake
  // passes them all through this method.
  if (!listed) SubPanels.push_back(ref);
  panel->AddListener(engine::Delegate<void()>::Member<&AccountFormBase::OnSubPanelClosed>(this));
}

void AccountFormBase::Awake() {
  ScreenPanelBase::Awake();
  const std::vector<engine::Ref<ScreenPanelBase>> panels = SubPanels;
  for (const auto& panel : panels) AddPanel(panel.Get());
}

// Replaces the open child, so at most one is open. CloseChild does not call OnChildChanged itself,
// so a switch from one child to another reports one change, at the end.
void AccountFormBase::OpenChild(ScreenPanelBase* panel) {
  if (panel == nullptr) return;
  const engine::Ref<ScreenPanelBase> ref(panel);
  CloseChild();
  if (!KeepHomeVisible) {
    if (ScreenPanelBase* home = HomePanel.Get()) home->Hide();
  }
  Child = ref;
  if (ScreenPanelBase* child = Child.Get()) static_cast<NavigablePanel*>(child)->Show();
  OnChildChanged();
}

// Does nothing without a child, so sub-panels are then left as they are. Otherwise it hides all of
// them, not just the child.
void AccountFormBase::CloseChild() {
  if (!HasChild()) return;
  if (ScreenPanelBase* child = Child.Get()) static_cast<NavigablePanel*>(child)->Hide();
  Child = nullptr;
  const std::vector<engine::Ref<ScreenPanelBase>> panels = SubPanels;
  for (const auto& panel : panels) {
    if (ScreenPanelBase* sub = panel.Get()) sub->Hide();
  }
}

void AccountFormBase::ShowHome() {
  CloseChild();
  // Comes after CloseChild, which would hide the home panel again if that is also listed as a
  // sub-panel.
  if (ScreenPanelBase* home = HomePanel.Get()) home->Show();
  OnChildChanged();
}

void AccountFormBase::OnShown() {
  SelectDefault();
  ShowHome();
}

// Returns to the home panel before deactivating, so no child is left open for the next time the
// form is shown.
void AccountFormBase::Hide() {
  ShowHome();
  GetGameObject().SetActive(false);
}

// An open child takes the request, even when its object is already gone; the form then does not
// ask to be closed.
void AccountFormBase::Back() {
  if (HasChild()) {
    if (ScreenPanelBase* child = Child.Get()) static_cast<NavigablePanel*>(child)->Back();
    return;
  }
  OnCloseRequested();
}

void AccountFormBase::OnCloseRequested() {
  if (!HasChild() && IsPanelActive()) RaiseCloseRequested();
}

void AccountFormBase::OnSubPanelClosed() {
  if (IsPanelActive()) ShowHome();
}

// Passes the selection to the open child, or to the home panel when there is none. A child whose
// object is gone gives false, while a missing home panel throws.
bool AccountFormBase::SelectDefault() {
  if (HasChild()) {
    ScreenPanelBase* child = Child.Get();
    return child != nullptr && static_cast<SelectionOwner*>(child)->SelectDefault();
  }
  ScreenPanelBase* home = HomePanel.Get();
  if (home == nullptr) throw engine::MissingReferenceError("AccountFormBase: the form has no home panel");
  return home->SelectDefault();
}

}  // namespace gamecore

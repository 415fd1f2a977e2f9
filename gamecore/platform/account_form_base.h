// AccountFormBase: a panel that hosts other panels: a home panel shown while nothing else is
// open, at most one open child, and sub-panels whose close requests bring the home panel back.
// Back closes the open child first and only then asks the form's owner to close it.
#pragma once

#include <vector>

#include "gamecore/platform/screen_panel_base.h"

namespace gamecore {

class AccountFormBase : public ScreenPanelBase {
 public:
  // The open child; HasChild tests the reference itself, also once its object is gone.
  engine::Ref<ScreenPanelBase> Child;
  engine::Ref<ScreenPanelBase> HomePanel;
  bool KeepHomeVisible = false;
  std::vector<engine::Ref<ScreenPanelBase>> SubPanels;
  // The data the form is bound to; none until bound, and again after the unbind.
  engine::Ref<engine::Object> BoundData;

  void Bind(engine::Object* data) { BoundData = data; }
  void Unbind() { BoundData.Reset(); }

  // Lists the panel once, and subscribes to its close request on every call.
  void AddPanel(ScreenPanelBase* panel);
  void OpenChild(ScreenPanelBase* panel);
  void CloseChild();
  void ShowHome();
  bool HasChild() const { return !Child.Id().IsNone(); }

  void OnShown() override;
  void Hide() override;
  void Back() override;
  void OnCloseRequested() override;
  bool SelectDefault() override;
  virtual void OnChildChanged() {}
  virtual void OnSubPanelClosed();

 protected:
  void Awake() override;
};

}  // namespace gamecore

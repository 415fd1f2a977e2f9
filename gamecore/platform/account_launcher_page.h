// AccountLauncherPage: a form page with one button that opens its linked page as a child, and
// Escape or the cancel button going back one level (the open child first) while the on-screen
// keyboard is closed.
#pragma once

#include "gamecore/hud/form_button.h"
#include "gamecore/platform/account_form_base.h"

namespace gamecore {

class AccountLauncherPage : public AccountFormBase {
 public:
  engine::Ref<ScreenPanelBase> LinkedPage;
  engine::Ref<FormButton> OpenButton;

  void OpenLinkedPage() { OpenChild(LinkedPage.Get()); }
  // Once per frame; needs the on-screen keyboard's instance.
  void HandleBackInput();
  static bool IsOutsideLevel();

 protected:
  void Awake() override;
  void Update() override { HandleBackInput(); }

 private:
  void WireButton();
};

}  // namespace gamecore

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
  // The back prompt's text and glyph.
  engine::Ref<LocalizedTextSlots> BackPrompt;
  // Keyboard key of the back prompt.
  static constexpr std::int32_t kBackPromptKey = 60;

  void OpenLinkedPage() { OpenChild(LinkedPage.Get()); }
  // Once per frame; needs the on-screen keyboard's instance.
  void HandleBackInput();
  // Deactivates the back prompt's object (for scene bindings).
  void HidePrompt();
  static bool IsOutsideLevel();

 protected:
  void Awake() override;
  void Update() override { HandleBackInput(); }

 private:
  void WireButton();
  void SetLabels();
};

}  // namespace gamecore

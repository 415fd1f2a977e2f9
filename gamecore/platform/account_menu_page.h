// AccountMenuPage: the account hub. Its home panel holds the buttons that open the sign-in,
// registration and request pages as its child; signed in, it shows the status widget instead.
// A sign-in moves on at once (in a level to the status widget, outside one to the title
// menu's level list); a sign-out brings the three buttons back.
#pragma once

#include "gamecore/hud/form_button.h"
#include "gamecore/platform/account_form_base.h"
#include "gamecore/platform/account_status_widget.h"

namespace gamecore {

class AccountMenuPage : public AccountFormBase {
 public:
  // The title menu's button that opens the level list.
  static constexpr std::int32_t kLevelListButtonId = 2;

  engine::Ref<ScreenPanelBase> SignInPage;
  engine::Ref<ScreenPanelBase> RegistrationPage;
  engine::Ref<ScreenPanelBase> RequestPage;
  engine::Ref<AccountStatusWidget> StatusWidget;
  engine::Ref<FormButton> SignInButton;
  engine::Ref<FormButton> RegistrationButton;
  engine::Ref<FormButton> RequestButton;

  // The account client asks this to word the request page's results.
  bool IsRequestPageCurrent() const { return RequestPage.Get() != nullptr && Child == RequestPage; }

  void OpenSignIn() { OpenChild(SignInPage.Get()); }
  void OpenRegistration() { OpenChild(RegistrationPage.Get()); }
  void OpenRequest() { OpenChild(RequestPage.Get()); }
  void OnShown() override;
  // Opens the status widget when the client is signed in.
  void RefreshState();
  void RefreshStatus();
  void PromptSignOut();
  // The signed-out handler.
  virtual void ResetToHome() { ShowHome(); }
  // The signed-in handler.
  virtual void LeaveAfterAccountChange();
  static bool IsOutsideLevel();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void WireButtons();
  void SetLabels();
  engine::Subscription signedIn_;
  engine::Subscription signedOut_;
};

}  // namespace gamecore

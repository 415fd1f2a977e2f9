// SignInPage: the account name and password; submitting signs in through the account client.
#pragma once

#include "gamecore/platform/account_submit_panel.h"

namespace gamecore {

class SignInPage : public AccountSubmitPanel {
 public:
  engine::Ref<InputFieldValidator> NameField;
  engine::Ref<InputFieldValidator> PasswordField;

  bool IsValid() override;
  void Submit() override;

 protected:
  void Awake() override;
};

}  // namespace gamecore

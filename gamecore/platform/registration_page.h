// RegistrationPage: name, password, its confirmation, contact, the required terms and an
// opt-in; submitting registers through the account client.
#pragma once

#include "engine/ui/toggle.h"
#include "gamecore/platform/account_submit_panel.h"
#include "gamecore/platform/required_field_check.h"

namespace gamecore {

class RegistrationPage : public AccountSubmitPanel {
 public:
  // Keyboard key and pad button of the terms line's prompt.
  static constexpr std::int32_t kTermsPromptKey = 30;
  static constexpr std::int32_t kTermsPromptButton = 4;

  engine::Ref<InputFieldValidator> NameField;
  engine::Ref<InputFieldValidator> PasswordField;
  engine::Ref<InputFieldValidator> ConfirmationField;
  engine::Ref<InputFieldValidator> ContactField;
  engine::Ref<RequiredFieldCheck> TermsCheck;
  // Read only by the submit.
  engine::Ref<engine::ui::Toggle> OptInToggle;
  engine::Ref<LocalizedTextSlots> TermsLine;

  bool IsValid() override;
  void Submit() override;

 protected:
  void Awake() override;
};

}  // namespace gamecore

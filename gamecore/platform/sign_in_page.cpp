// The sign-in page.
#include "gamecore/platform/sign_in_page.h"

#include "engine/core/log.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"

namespace gamecore {

namespace names = account_screen_names;

// Wires the two sign-in fields to the account client. Awake runs the base panel's setup before
// attaching filters, setters and labels, and Submit passes the field texts to AccountService once
// IsValid accepts them.
void SignInPage::Awake() {
  AccountSubmitPanel::Awake();
  WireField<&AccountSubmitPanel::SetAccountName>(NameField, &InputCharFilters::NameChar, this, names::kNameLabelKey);
  WireField<&AccountSubmitPanel::SetPassword>(PasswordField, &InputCharFilters::PasswordChar, this,
                                               names::kPasswordLabelKey);
  if (FormButton* button = SubmitButton.Get()) {
    if (LocalizedTextSlots* labels = button->Labels.Get()) labels->SetFirstKey(names::kSignInButtonKey);
  }
  SelectFieldByDefault(NameField);
}

bool SignInPage::IsValid() {
  // Both checks run before the results are combined, so a bad name does not keep the password from
  // being checked.
  const bool name = Check(NameField, InputCharFilters::AccountNameValidator());
  const bool password = Check(PasswordField, InputCharFilters::PasswordValidator());
  return name && password;
}

void SignInPage::Submit() {
  if (!IsValid()) {
    engine::Debug::Log(names::kSignInInvalidLog);
    return;
  }
  AccountService* service = AccountService::Instance();
  // Checked before the assignments and SignIn, which all go through this pointer.
  if (service == nullptr) throw engine::MissingReferenceError("SignInPage: no AccountService");
  service->AccountName = TextOf(NameField);
  service->Password = TextOf(PasswordField);
  service->SignIn();
}

}  // namespace gamecore

// The registration page.
#include "gamecore/platform/registration_page.h"

#include "engine/core/log.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"

namespace gamecore {

namespace names = account_screen_names;

// Wires the registration form to the account client. Awake runs the base panel's setup, attaches a
// character filter, a setter and a label to the text fields, then sets up the terms toggle, labels
// and default selection. Submit runs IsValid and, if that passes, copies the field texts into
// AccountService and starts the registration. The texts are read from the fields at that moment.
void RegistrationPage::Awake() {
  AccountSubmitPanel::Awake();
  WireField<&AccountSubmitPanel::SetAccountName>(NameField, &InputCharFilters::NameChar, this, names::kNameLabelKey);
  WireField<&AccountSubmitPanel::SetPassword>(PasswordField, &InputCharFilters::PasswordChar, this,
                                               names::kPasswordLabelKey);
  WireField<&AccountSubmitPanel::SetPasswordConfirmation>(ConfirmationField, &InputCharFilters::PasswordChar, this,
                                                           names::kConfirmationLabelKey);
  WireField<&AccountSubmitPanel::SetContactText>(ContactField, &InputCharFilters::EmailChar, this,
                                                  names::kContactLabelKey);
  if (RequiredFieldCheck* terms = TermsCheck.Get()) {
    if (engine::ui::Toggle* toggle = terms->Toggle.Get()) {
      toggle->OnValueChanged().Add(engine::Delegate<void(bool)>::Member<&AccountSubmitPanel::OnToggleChanged>(this));
    }
  }
  if (FormButton* button = SubmitButton.Get()) {
    if (LocalizedTextSlots* labels = button->Labels.Get()) labels->SetFirstKey(names::kRegistrationButtonKey);
  }
  if (LocalizedTextSlots* line = TermsLine.Get()) {
    line->SetFirstKey(names::kTermsLineKey);
    std::shared_ptr<InputPromptEntry> prompt;
    // The key and button are set only when TryGetPrompt finds a prompt at index 0.
    if (line->TryGetPrompt(0, prompt)) {
      prompt->SetKeyboardKey(kTermsPromptKey);
      prompt->SetPadButton(kTermsPromptButton);
    }
  }
  SelectFieldByDefault(NameField);
}

bool RegistrationPage::IsValid() {
  // Results go into locals before they are combined, so && cannot skip a check: with a bad name
  // and the terms off, both checks still run.
  const bool name = Check(NameField, InputCharFilters::AccountNameValidator());
  const bool password = Check(PasswordField, InputCharFilters::PasswordValidator());
  const bool confirmation = Check(ConfirmationField, &AccountSubmitPanel::ValidateConfirmation);
  const bool contact = Check(ContactField, InputCharFilters::EmailValidator());
  RequiredFieldCheck* terms = TermsCheck.Get();
  // A missing terms check counts as not accepted, so the page cannot then be submitted.
  const bool accepted = terms != nullptr && terms->Check();
  return accepted && name && password && confirmation && contact;
}

void RegistrationPage::Submit() {
  if (!IsValid()) {
    engine::Debug::Log(names::kRegistrationInvalidLog);
    return;
  }
  AccountService* service = AccountService::Instance();
  // Thrown before the first assignment, so no partly filled request remains.
  if (service == nullptr) throw engine::MissingReferenceError("RegistrationPage: no AccountService");
  service->AccountName = TextOf(NameField);
  service->Password = TextOf(PasswordField);
  service->PasswordConfirmation = TextOf(ConfirmationField);
  service->ContactText = TextOf(ContactField);
  // A missing opt-in toggle means no opt-in.
  service->OptIn = OptInToggle.Get() != nullptr && OptInToggle->IsOn();
  service->Register();
}

}  // namespace gamecore

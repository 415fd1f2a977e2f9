// The submit pages' shared state: validity, the submit button and the client's stored texts.
#include "gamecore/platform/account_submit_panel.h"

#include "engine/core/object.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"

namespace gamecore {

namespace names = account_screen_names;

namespace {

// Keeps the submit button and the validity listeners in step with the fields of an account page. A
// field change enters through a setter, which offers the text to the account client under a
// validator and then runs UpdateSubmitState; that asks the page's own IsValid, sets the button and
// tells the listeners if the outcome changed. The texts live in the client, not in the panel,
// which is why the setters throw without one. Listener changes replace the whole list, so a
// notification in progress keeps reading the one it loaded.
AccountService& Service() {
  AccountService* service = AccountService::Instance();
  if (service == nullptr) throw engine::MissingReferenceError("AccountSubmitPanel: no AccountService");
  return *service;
}

}  // namespace

void AddCharacterFilter(engine::ui::InputField& field, char32_t (*filter)(char32_t)) {
  // Copied before SetValidator replaces it. Adding several filters nests them, with the oldest
  // running first.
  engine::ui::InputField::Validator previous = field.GetValidator();
  field.SetValidator([previous, filter](const std::string& text, int index, char32_t added) -> char32_t {
    if (previous) {
      added = previous(text, index, added);
      // Zero means the character is dropped. Stopping here keeps the new filter from seeing the
      // zero and turning it back into a character. Otherwise the new filter receives what the
      // previous one returned, which may differ from the typed character.
      if (added == 0) return 0;
    }
    return filter(added);
  });
}

void AccountSubmitPanel::Awake() {
  ScreenPanelBase::Awake();
  FormButton* button = SubmitButton.Get();
  // A missing button is tolerated here, but UpdateSubmitState throws without one, so a page needs
  // it by the time it is shown.
  if (button != nullptr && button->Button.Get() != nullptr) {
    button->Button->OnClick().Add(engine::Delegate<void()>::Member<&AccountSubmitPanel::Submit>(this));
  }
}

void AccountSubmitPanel::OnShown() {
  SelectDefault();
  UpdateSubmitState();
}

void AccountSubmitPanel::UpdateSubmitState() {
  const bool valid = IsValid();
  // Set before the test for a change, so that a fresh page gets its button disabled too: LastValid
  // starts false, and an invalid first check would otherwise return without touching the button.
  SetSubmitInteractable(valid);
  if (valid == LastValid) return;
  // Stored before the callbacks run, so a listener that causes another update with the same
  // outcome does not notify the list again.
  LastValid = valid;
  // A listener that adds or removes listeners from its callback swaps in a new list; this loop
  // goes on over the old one, and the change counts from the next notification.
  const std::shared_ptr<const ValidityList> snapshot = ValidityChanged.load();
  for (const ValidityCallback& callback : *snapshot) {
    if (callback.IsTargetAlive()) callback(valid);
  }
}

void AccountSubmitPanel::SetAccountName(std::string text) {
  // The result of TrySet is not used: the page is checked again whether or not the text was
  // accepted, because a refused text must disable the button as well.
  InputCharFilters::TrySet(Service(), &AccountService::AccountName, text, InputCharFilters::AccountNameValidator());
  UpdateSubmitState();
}

void AccountSubmitPanel::SetPassword(std::string text) {
  InputCharFilters::TrySet(Service(), &AccountService::Password, text, InputCharFilters::PasswordValidator());
  UpdateSubmitState();
}

void AccountSubmitPanel::SetPasswordConfirmation(std::string text) {
  const TextValidator confirmation = &AccountSubmitPanel::ValidateConfirmation;
  InputCharFilters::TrySet(Service(), &AccountService::PasswordConfirmation, text, confirmation);
  UpdateSubmitState();
}

void AccountSubmitPanel::SetContactText(std::string text) {
  InputCharFilters::TrySet(Service(), &AccountService::ContactText, text, InputCharFilters::EmailValidator());
  UpdateSubmitState();
}

void AccountSubmitPanel::SetRequestText(std::string text) {
  // The request field follows the same rule as the account name.
  InputCharFilters::TrySet(Service(), &AccountService::RequestText, text, InputCharFilters::AccountNameValidator());
  UpdateSubmitState();
}

void AccountSubmitPanel::OnToggleChanged(bool /*ignored*/) { UpdateSubmitState(); }

void AccountSubmitPanel::SetSubmitInteractable(bool interactable) {
  FormButton* button = SubmitButton.Get();
  if (button == nullptr) throw engine::MissingReferenceError("AccountSubmitPanel: no submit button");
  StatefulButton* visual = button->Visual.Get();
  if (visual == nullptr) throw engine::MissingReferenceError("AccountSubmitPanel: the submit button has no visual");
  visual->SetInteractable(interactable);
}

void AccountSubmitPanel::AddValidityListener(const ValidityCallback& callback) {
  std::shared_ptr<const ValidityList> current = ValidityChanged.load();
  for (;;) {
    auto next = std::make_shared<ValidityList>(*current);
    next->push_back(callback);
    // On failure the exchange loads the present list into current, and the next round copies that
    // one, so an addition made meanwhile by another thread is not lost. The weak form may also
    // fail without a real change, which the loop absorbs.
    if (ValidityChanged.compare_exchange_weak(current, std::shared_ptr<const ValidityList>(std::move(next)))) return;
  }
}

void AccountSubmitPanel::RemoveValidityListener(const ValidityCallback& callback) {
  std::shared_ptr<const ValidityList> current = ValidityChanged.load();
  for (;;) {
    auto next = std::make_shared<ValidityList>(*current);
    // Searches from the back and removes one match, the latest added: taking A out of A, B, A
    // leaves A, B. A callback that is not in the list leaves its contents unchanged.
    for (std::size_t i = next->size(); i-- > 0;) {
      if ((*next)[i] == callback) {
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    if (ValidityChanged.compare_exchange_weak(current, std::shared_ptr<const ValidityList>(std::move(next)))) return;
  }
}

bool AccountSubmitPanel::ValidateConfirmation(const std::string& text, std::string& error) {
  const AccountService* service = AccountService::Instance();
  if (service == nullptr) {
    error = names::kNoAccountServiceText;
    return false;
  }
  // Compares with the password stored in the client, not with the text of the password field. Two
  // empty texts count as equal.
  if (text != service->Password) {
    error = Localization::Get(names::kPasswordMismatchKey);
    return false;
  }
  error.clear();
  return true;
}

bool AccountSubmitPanel::Check(const engine::Ref<InputFieldValidator>& element, const TextValidator& validator) {
  InputFieldValidator* field = element.Get();
  return field != nullptr && field->Validate(validator);
}

std::string AccountSubmitPanel::TextOf(const engine::Ref<InputFieldValidator>& element) {
  const InputFieldValidator* validator = element.Get();
  if (validator == nullptr || validator->Field.Get() == nullptr) return std::string();
  return validator->Field->Text();
}

void AccountSubmitPanel::SelectFieldByDefault(const engine::Ref<InputFieldValidator>& element) {
  InputFieldValidator* validator = element.Get();
  if (validator == nullptr || validator->Field.Get() == nullptr) return;
  // Makes this field the only selectable. When the element or its field is unset, the earlier
  // selectables stay as they are.
  SetSelectables({validator->Field.Get()});
}

}  // namespace gamecore

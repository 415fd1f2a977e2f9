// AccountSubmitPanel: the base of the account pages that send something to the server. Its
// submit button is interactable exactly while every field of the page is valid; each change
// of a field re-validates all of them, so every error badge shows the current texts. The
// setters copy a field's text into the account client while it is valid.
//
// The ValidityChanged list is immutable and swapped in with compare-and-exchange, so a
// listener may be added or removed from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/delegate.h"
#include "gamecore/hud/form_button.h"
#include "gamecore/hud/widgets/input_field_validator.h"
#include "gamecore/platform/input_char_filters.h"
#include "gamecore/platform/screen_panel_base.h"

namespace gamecore {

class AccountSubmitPanel : public ScreenPanelBase {
 public:
  using ValidityCallback = engine::Delegate<void(bool)>;
  using ValidityList = std::vector<ValidityCallback>;

  engine::Ref<FormButton> SubmitButton;
  bool LastValid = false;

  virtual bool IsValid() = 0;
  virtual void Submit() = 0;
  virtual void UpdateSubmitState();
  // Value-changed listeners of the pages' fields; they need a live account client.
  virtual void SetAccountName(std::string text);
  virtual void SetPassword(std::string text);
  virtual void SetPasswordConfirmation(std::string text);
  virtual void SetContactText(std::string text);
  virtual void SetRequestText(std::string text);
  virtual void OnToggleChanged(bool ignored);
  void SetSubmitInteractable(bool interactable);

  void AddValidityListener(const ValidityCallback& callback);
  void RemoveValidityListener(const ValidityCallback& callback);
  std::size_t ValidityListenerCount() const { return ValidityChanged.load()->size(); }

  // Equal, character by character, to the password the client holds.
  static bool ValidateConfirmation(const std::string& text, std::string& error);

  void OnShown() override;

 protected:
  void Awake() override;
  // Wake wiring shared by the pages: the character filter chained after the field's own
  // callback, the value-changed listener and the label.
  template <auto Setter, class Page>
  static void WireField(const engine::Ref<InputFieldValidator>& element, char32_t (*filter)(char32_t), Page* page,
                        const char* labelKey);
  // Validates an element's field (and shows or clears its error); false without the element.
  static bool Check(const engine::Ref<InputFieldValidator>& element, const TextValidator& validator);
  static std::string TextOf(const engine::Ref<InputFieldValidator>& element);
  void SelectFieldByDefault(const engine::Ref<InputFieldValidator>& element);

 private:
  std::atomic<std::shared_ptr<const ValidityList>> ValidityChanged{std::make_shared<const ValidityList>()};
};

// Chains filter after the field's existing character callback: a character either refuses is
// dropped.
void AddCharacterFilter(engine::ui::InputField& field, char32_t (*filter)(char32_t));

template <auto Setter, class Page>
void AccountSubmitPanel::WireField(const engine::Ref<InputFieldValidator>& element, char32_t (*filter)(char32_t),
                                   Page* page, const char* labelKey) {
  InputFieldValidator* validator = element.Get();
  if (validator == nullptr) return;
  if (engine::ui::InputField* field = validator->Field.Get()) {
    if (filter != nullptr) AddCharacterFilter(*field, filter);
    field->OnValueChanged().Add(engine::Delegate<void(std::string)>::Member<Setter>(page));
  }
  if (labelKey != nullptr) {
    if (LocalizedTextSlots* labels = validator->LabelSlots.Get()) labels->SetFirstKey(labelKey);
  }
}

}  // namespace gamecore

// A UI text input field.
//
// The text setter applies the content type, the per-character validation callback and the
// character limit, then notifies value-changed listeners when the text changed; the setter
// without notification does the same silently. Lengths and indices count characters (code
// points). A left click makes the field active (focused) for typing; selection alone does
// not. While active it takes the update-selected event (marks it used), so Enter is the
// field's and not a submit.
#pragma once

#include <functional>
#include <string>

#include "engine/events/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric };
  enum class InputType { Standard, Password };
  // (text so far, index of the new character, the character) -> the character to insert,
  // 0 to refuse it.
  using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { Apply(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Apply(text, false); }
  // Typed or pasted text at the end, each character validated.
  void Append(const std::string& text) { Apply(text_ + text, true); }

  Event<std::string>& OnValueChanged() { return onValueChanged_; }
  // Raised with the text when Enter (or the keypad's Enter) is pressed while the field is
  // focused and selected.
  Event<std::string>& OnSubmit() { return onSubmit_; }
  // Raised with the text when a focused field stops being edited: deactivated, deselected or
  // disabled.
  Event<std::string>& OnEndEdit() { return onEndEdit_; }

  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType type) { contentType_ = type; }
  InputType GetInputType() const { return inputType_; }
  void SetInputType(InputType type) { inputType_ = type; }
  // 0: no limit.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }
  void SetValidator(Validator validator) { validator_ = std::move(validator); }
  // The current callback (empty when none), so a caller can chain a filter after it.
  const Validator& GetValidator() const { return validator_; }

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  void Apply(const std::string& text, bool notify);
  void EndEdit();

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  InputType inputType_ = InputType::Standard;
  int characterLimit_ = 0;
  Validator validator_;
  Event<std::string> onValueChanged_;
  Event<std::string> onSubmit_;
  Event<std::string> onEndEdit_;
  bool focused_ = false;
};

}  // namespace engine::ui

// Text input fields.
#include "engine/ui/input_field.h"

#include "engine/input/keyboard.h"
#include "engine/ui/utf8_text.h"

namespace engine::ui {
namespace {
// Filters text into the field and runs its editing state. Every text change goes through Apply,
// which decodes to code points, filters, cuts to the limit and raises value-changed if the result
// differs. A left click starts editing; deactivating, deselecting or disabling ends it through
// EndEdit.
bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
}  // namespace

void InputField::Apply(const std::string& text, bool notify) {
  std::u32string result;
  const std::u32string input = DecodeUtf8(text);
  const bool filtered = contentType_ != ContentType::Standard || static_cast<bool>(validator_);
  if (!filtered) {
    result = input;
  } else {
    for (char32_t c : input) {
      if (contentType_ == ContentType::IntegerNumber) {
        // A minus counts only while nothing has been accepted yet: "a-5" gives "-5", but "5-3"
        // gives "53".
        const bool sign = c == U'-' && result.empty();
        if (!IsAsciiDigit(c) && !sign) continue;
      } else if (contentType_ == ContentType::Alphanumeric) {
        if (!IsAsciiDigit(c) && !IsAsciiLetter(c)) continue;
      }
      if (validator_) {
        // The validator sees only the text accepted so far, and what it returns is stored without
        // another content-type check.
        c = validator_(EncodeUtf8(result), static_cast<int>(result.size()), c);
        if (c == 0) continue;
      }
      result.push_back(c);
    }
  }
  // Cut after filtering, so refused characters don't use up the limit: "1a234" as an integer with
  // limit 3 gives "123".
  if (characterLimit_ > 0 && result.size() > static_cast<std::size_t>(characterLimit_)) {
    result.resize(static_cast<std::size_t>(characterLimit_));
  }
  std::string encoded = EncodeUtf8(result);
  if (encoded == text_) return;
  // Stored before raising, so listeners that read Text get the new value.
  text_ = std::move(encoded);
  if (notify) onValueChanged_.Raise(text_);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() { EndEdit(); }

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before raising, so a listener that ends editing again does not cause a second event.
  focused_ = false;
  onEndEdit_.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  e.Use();
  if (Keyboard* keyboard = Keyboard::Current()) {
    const KeyControl* enter = keyboard->FindKey(Key::Enter);
    const KeyControl* keypadEnter = keyboard->FindKey(Key::NumpadEnter);
    if ((enter != nullptr && enter->WasPressedThisFrame()) ||
        (keypadEnter != nullptr && keypadEnter->WasPressedThisFrame())) {
      onSubmit_.Raise(text_);
    }
  }
}

void InputField::OnDeselect(BaseEventData& e) {
  EndEdit();
  Selectable::OnDeselect(e);
}

void InputField::OnDisable() {
  // Does nothing if a deselect has already ended the edit.
  EndEdit();
  Selectable::OnDisable();
}

}  // namespace engine::ui

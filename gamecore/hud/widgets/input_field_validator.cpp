// The validated input field of the account pages.
#include "gamecore/hud/widgets/input_field_validator.h"

#include "engine/core/log.h"
#include "gamecore/hud/hud_names.h"

namespace gamecore {

// Hides the old error before the callback judges the field's text, so an accepted text leaves no
// badge; a missing callback or field returns earlier and leaves the badge as it was.
bool InputFieldValidator::Validate(const FieldValidationCallback& callback) {
  if (!callback) {
    engine::Debug::Log(hud_names::kValidatorNoCallback, this);
    return false;
  }
  engine::ui::InputField* field = Field.Get();
  if (field == nullptr) {
    engine::Debug::Log(hud_names::kValidatorNoField, this);
    return false;
  }
  if (BadgeButton* badge = ErrorBadge.Get()) badge->HideBadge();
  // Stays empty when a refusing callback writes nothing; the badge is then shown with empty text.
  std::string error;
  if (callback(field->Text(), error)) return true;
  if (BadgeButton* badge = ErrorBadge.Get()) badge->ShowBadge(error);
  return false;
}

}  // namespace gamecore

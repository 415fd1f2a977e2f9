// The validated input field of the account pages: the engine input field, the badge its error
// shows on and the label's text slots. Validate runs a callback on the field's text and shows
// or clears the error; it never throws for a missing callback or field (a log line and false).
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/input_field.h"
#include "gamecore/hud/widgets/localized_text_slots.h"
#include "gamecore/widgets/badge_button.h"

namespace gamecore {

// (text) -> accepted; when refused it writes the error text to show.
using FieldValidationCallback = std::function<bool(const std::string& text, std::string& error)>;

class InputFieldValidator : public engine::Component {
 public:
  engine::Ref<engine::ui::InputField> Field;
  // May be missing: it is simply not touched then.
  engine::Ref<BadgeButton> ErrorBadge;
  // The field's label, set by the pages.
  engine::Ref<LocalizedTextSlots> LabelSlots;

  bool Validate(const FieldValidationCallback& callback);
};

}  // namespace gamecore

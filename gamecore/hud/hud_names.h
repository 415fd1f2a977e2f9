// Fixed texts of the in-game interface: the log lines of its shared elements.
#pragma once

namespace gamecore::hud_names {

// A LocalizedText without a Text on its object; followed by the component's description.
inline constexpr char kMissingTextTarget[] = "LocalizedText: no Text to show the text on: ";
// A table text that is not a valid format for its arguments; followed by the key and the reason.
inline constexpr char kMalformedFormat[] = "LocalizedString: the text of a key is not a valid format, shown unformatted: ";
// InputFieldValidator::Validate without a callback, and without a live field.
inline constexpr char kValidatorNoCallback[] = "InputFieldValidator: no validation callback given";
inline constexpr char kValidatorNoField[] = "InputFieldValidator: no input field to validate";

}  // namespace gamecore::hud_names

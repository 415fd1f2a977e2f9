// The account fields' character sets and validators.
#include "gamecore/platform/input_char_filters.h"

#include "gamecore/foundation/localization.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"

namespace gamecore {

namespace names = account_screen_names;

namespace {

// Decides which characters and texts the account fields take. The character filters return the
// character itself or 0, and build on each other: the email filter widens the name filter by one
// sign. The text validators go through Refuse or Accept, so a refusal carries a localized message
// and an acceptance an empty one. TrySet joins a validator to a stored text and writes only what
// passed.
bool IsReserved(char32_t c) { return c == 0x22 || c == 0x25; }
bool IsDigitOrLetter(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}
// Space, hyphen, dot and underscore.
bool IsNameMark(char32_t c) { return c == 0x20 || c == 0x2D || c == 0x2E || c == 0x5F; }

// Returns false so that a validator can set the message and refuse in one expression.
bool Refuse(std::string& error, const char* key) {
  error = Localization::Get(key);
  return false;
}
bool Accept(std::string& error) {
  error.clear();
  return true;
}

}  // namespace

char32_t InputCharFilters::StripReserved(char32_t c) { return IsReserved(c) ? 0 : c; }

char32_t InputCharFilters::NameChar(char32_t c) {
  if (IsReserved(c)) return 0;
  return IsNameMark(c) || IsDigitOrLetter(c) ? c : 0;
}

char32_t InputCharFilters::EmailChar(char32_t c) {
  if (IsReserved(c)) return 0;
  // The at sign is the one addition to the name set; the rest is left to NameChar.
  return c == 0x40 ? c : NameChar(c);
}

// A reserved character becomes 0 in the first step, and 0 is in no accepted set, so it stays 0
// through EmailChar.
char32_t InputCharFilters::EmailOrNameChar(char32_t c) { return EmailChar(StripReserved(c)); }

char32_t InputCharFilters::PasswordChar(char32_t c) {
  if (IsReserved(c)) return 0;
  if (c == 0x20 || IsDigitOrLetter(c)) return c;
  // The accepted punctuation is a fixed list of ASCII signs; a character outside it, such as an
  // accented letter, an asterisk or a slash, becomes 0.
  switch (c) {
    case 0x21: case 0x23: case 0x24: case 0x26: case 0x28: case 0x29: case 0x2B:
    case 0x2C: case 0x2D: case 0x2E: case 0x3A: case 0x3B: case 0x3F: case 0x40:
    case 0x5B: case 0x5C: case 0x5D: case 0x5F: case 0x7B: case 0x7D:
      return c;
    default:
      return 0;
  }
}

bool InputCharFilters::ValidateAccountName(const std::string& text, std::string& error) {
  return text.empty() ? Refuse(error, names::kAccountNameRequiredKey) : Accept(error);
}

bool InputCharFilters::ValidatePassword(const std::string& text, std::string& error) {
  return text.empty() ? Refuse(error, names::kPasswordRequiredKey) : Accept(error);
}

bool InputCharFilters::ValidateEmail(const std::string& text, std::string& error) {
  // Tested first, so an empty field gets the "required" message and not the "invalid" one, which
  // it would also earn for lacking an at sign.
  if (text.empty()) return Refuse(error, names::kEmailRequiredKey);
  if (text.find('@') == std::string::npos) return Refuse(error, names::kInvalidEmailKey);
  return Accept(error);
}

bool InputCharFilters::ValidateRequestText(const std::string& text, std::string& error) {
  return text.empty() ? Refuse(error, names::kRequestTextRequiredKey) : Accept(error);
}

const TextValidator& InputCharFilters::AccountNameValidator() {
  // A function-local static, so the returned reference stays valid and callers share one instance.
  static const TextValidator validator = &InputCharFilters::ValidateAccountName;
  return validator;
}
const TextValidator& InputCharFilters::PasswordValidator() {
  static const TextValidator validator = &InputCharFilters::ValidatePassword;
  return validator;
}
const TextValidator& InputCharFilters::EmailValidator() {
  static const TextValidator validator = &InputCharFilters::ValidateEmail;
  return validator;
}
const TextValidator& InputCharFilters::RequestTextValidator() {
  static const TextValidator validator = &InputCharFilters::ValidateRequestText;
  return validator;
}

bool InputCharFilters::TrySet(std::string& target, const std::string& text, const TextValidator& validator) {
  std::string error;
  // An empty std::function throws when called, so it is tested first and counts as a refusal. The
  // validator's message is dropped here; only the result matters.
  if (!validator || !validator(text, error)) return false;
  target = text;
  return true;
}

bool InputCharFilters::TrySet(AccountService& service, std::string AccountService::*field, const std::string& text,
                              const TextValidator& validator) {
  // The member pointer picks which text of the service is written; the rule itself stays in the
  // overload above.
  return TrySet(service.*field, text, validator);
}

}  // namespace gamecore

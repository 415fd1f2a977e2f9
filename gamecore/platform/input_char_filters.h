// InputCharFilters: the account fields' character filters (a refused character becomes 0 and
// is dropped by the input field), their text validators and the store that keeps a value only
// while its validator accepts it.
#pragma once

#include <functional>
#include <string>

namespace gamecore {

class AccountService;

// (text, error out) -> accepted. On acceptance the error is left empty.
using TextValidator = std::function<bool(const std::string& text, std::string& error)>;

class InputCharFilters {
 public:
  static char32_t StripReserved(char32_t c);
  static char32_t NameChar(char32_t c);
  static char32_t EmailChar(char32_t c);
  static char32_t EmailOrNameChar(char32_t c);
  static char32_t PasswordChar(char32_t c);

  static bool ValidateAccountName(const std::string& text, std::string& error);
  static bool ValidatePassword(const std::string& text, std::string& error);
  static bool ValidateEmail(const std::string& text, std::string& error);
  static bool ValidateRequestText(const std::string& text, std::string& error);

  // The shared validator instances of the four rules, created on first use.
  static const TextValidator& AccountNameValidator();
  static const TextValidator& PasswordValidator();
  static const TextValidator& EmailValidator();
  static const TextValidator& RequestTextValidator();

  // Sets target to text when the validator accepts it; otherwise target keeps its value.
  static bool TrySet(std::string& target, const std::string& text, const TextValidator& validator);
  // The same for one of the account client's stored texts.
  static bool TrySet(AccountService& service, std::string AccountService::*field, const std::string& text,
                     const TextValidator& validator);
};

}  // namespace gamecore

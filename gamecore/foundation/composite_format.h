// Composite formats of shown texts: numbered placeholders "{0}", "{1}", ... replaced by the
// arguments, "{{" and "}}" standing for single braces. Numbers follow NumberCulture.
//
// Only the plain "{n}" form is a placeholder; any other use of a brace (a stray "{" or "}",
// "{x}", "{0:F2}") or a placeholder without an argument makes the text an invalid format.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gamecore {

// A text that is not a valid composite format for its arguments.
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// One format argument: an integer, a float, a double or a text.
class FormatArg {
 public:
  FormatArg(int value) : value_(std::int64_t{value}) {}  // NOLINT: implicit like the values it holds
  FormatArg(std::int64_t value) : value_(value) {}       // NOLINT
  FormatArg(float value) : value_(value) {}              // NOLINT
  FormatArg(double value) : value_(value) {}             // NOLINT
  FormatArg(std::string value) : value_(std::move(value)) {}  // NOLINT
  FormatArg(const char* value) : value_(std::string(value)) {}  // NOLINT

  // The argument's text in the current culture.
  std::string ToText() const;
  friend bool operator==(const FormatArg&, const FormatArg&) = default;

 private:
  std::variant<std::int64_t, float, double, std::string> value_;
};

class CompositeFormat {
 public:
  // Throws FormatError when text is not a valid format for args.
  static std::string Format(std::string_view text, const std::vector<FormatArg>& args);
};

}  // namespace gamecore

// Culture-invariant number texts: formatting, and parsing in the two styles stored values use.
//
// Every text here follows the invariant culture, never the machine's locale: a caller that
// is described as reading or writing numbers "in the current locale" reads and writes them in
// the invariant culture too (the machines run in the C locale, and stored files must read the
// same everywhere).
//
// Formatting
//   integers  decimal digits, a leading "-" for negatives, no group separators.
//   floats    the shortest text that reads back to the same value (std::to_chars): "0.1",
//             "1e+20", "-0"; the non-finite values are "NaN", "Infinity" and "-Infinity".
//
// Parsing, NumberStyle::Integer (the plain integer style)
//   - white space (tab, LF, VT, FF, CR, space) may stand before and after the number;
//   - one "+" or "-" may stand before the digits (no white space between sign and digits);
//   - then one or more ASCII digits, nothing else.
//
// Parsing, NumberStyle::Any (the style that accepts any number form)
//   Leading part, in any order, each at most once:
//   - white space, but not directly after a sign unless the currency sign came first;
//   - a sign "+" or "-", or an opening "(" which makes the number negative;
//   - the invariant currency sign "¤" (U+00A4, UTF-8 C2 A4); "$" and other signs are refused.
//   Number part:
//   - digits, with one decimal point "." anywhere (".5" and "5." are numbers, "." is not);
//   - group separators "," anywhere after the first digit and before the decimal point, in
//     any count and spacing ("1,000", "1,0,0", "1," are numbers; ",1" is not);
//   - an exponent "e" or "E", an optional sign and digits; an "e" without digits after it is
//     not an exponent (and then the text is refused, since the "e" is left over).
//   Trailing part, in any order:
//   - white space;
//   - a sign "+" or "-" when no sign or "(" came before;
//   - the closing ")" when the number opened with "(" (required then);
//   - the currency sign when it did not stand before.
//   Nothing may follow.
//
// Reading the number into a type
//   - integers: the value must be a whole number ("1.0", "1.5e1" and "10e-1" are whole;
//     "1.5" is not) and lie inside the target type; otherwise the text is refused;
//   - floats: rounded to nearest; a finite text whose value is too large for the type is
//     refused, a value too small for it reads as zero of its sign; "NaN", "Infinity",
//     "+Infinity" and "-Infinity" (any letter case, white space around as the style allows)
//     are the non-finite values.
//   - zero written with a minus sign is 0 for integers and -0 for floats.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NumberStyle { Any, Integer };

class InvariantNumber {
 public:
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  static std::string Format(T value) {
    if constexpr (std::is_signed_v<T>) {
      return FormatSigned(static_cast<std::int64_t>(value));
    } else {
      return FormatUnsigned(static_cast<std::uint64_t>(value));
    }
  }
  static std::string Format(float value);
  static std::string Format(double value);

  static std::optional<std::int32_t> ParseInt32(std::string_view text, NumberStyle style);
  static std::optional<std::int64_t> ParseInt64(std::string_view text, NumberStyle style);
  static std::optional<float> ParseFloat(std::string_view text, NumberStyle style = NumberStyle::Any);
  static std::optional<double> ParseDouble(std::string_view text, NumberStyle style = NumberStyle::Any);

 private:
  static std::string FormatSigned(std::int64_t value);
  static std::string FormatUnsigned(std::uint64_t value);
};

}  // namespace engine

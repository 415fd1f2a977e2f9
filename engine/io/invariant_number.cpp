// Invariant number texts; the rules are written in the header.
#include "engine/io/invariant_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Converts between numbers and text without consulting a locale. Parsing has two stages: Scan
// checks the text against the style and reduces it to a sign, significant digits and a power of
// ten, then ToInteger or ToFloating fits that into the target type. Digits stay text between the
// stages, so integers never pass through floating point. Formatting goes straight through
// std::to_chars into a stack buffer.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A scanned number: value = 0.digits x 10^scale, digits without leading or trailing zeros
// (empty for zero).
struct Scanned {
  bool negative = false;
  std::string digits;
  // Position of the decimal point counted from the first digit: "12.5" is digits "125" with scale
  // 2.
  std::int64_t scale = 0;
};

bool CurrencyAt(std::string_view s, std::size_t p) {
  return p + 1 < s.size() && static_cast<unsigned char>(s[p]) == 0xC2 &&
         static_cast<unsigned char>(s[p + 1]) == 0xA4;
}

std::optional<Scanned> Scan(std::string_view s, NumberStyle style) {
  const bool any = style == NumberStyle::Any;
  const std::size_t n = s.size();
  std::size_t p = 0;
  Scanned out;
  bool sign = false;
  bool parens = false;
  bool currencySeen = false;
  bool currencyAllowed = any;

  while (p < n) {
    const char c = s[p];
    // A space right after a sign ends the leading part, so "- 5" finds no digit and is refused. An
    // opening "(" sets sign too and follows the same rule.
    if (IsWhite(c) && !(sign && !currencySeen)) {
      ++p;
    } else if (!sign && (c == '+' || c == '-')) {
      sign = true;
      out.negative = c == '-';
      ++p;
    } else if (any && !sign && c == '(') {
      sign = parens = true;
      out.negative = true;
      ++p;
    } else if (currencyAllowed && CurrencyAt(s, p)) {
      currencySeen = true;
      currencyAllowed = false;
      p += 2;
    } else {
      break;
    }
  }

  bool digitsSeen = false;
  bool nonZero = false;
  bool decimal = false;
  while (p < n) {
    const char c = s[p];
    if (IsDigit(c)) {
      digitsSeen = true;
      // Leading zeros are not stored, but those after the point lower the scale: "0.05" becomes
      // digits "5" with scale -1.
      if (c != '0' || nonZero) {
        out.digits.push_back(c);
        if (!decimal) ++out.scale;
        nonZero = true;
      } else if (decimal) {
        --out.scale;
      }
    } else if (any && !decimal && c == '.') {
      decimal = true;
    } else if (any && digitsSeen && !decimal && c == ',') {
      // a group separator: no grouping rule is checked
    } else {
      break;
    }
    ++p;
  }
  if (!digitsSeen) return std::nullopt;

  if (any && p < n && (s[p] == 'e' || s[p] == 'E')) {
    const std::size_t mark = p;
    ++p;
    bool negativeExponent = false;
    if (p < n && (s[p] == '+' || s[p] == '-')) {
      negativeExponent = s[p] == '-';
      ++p;
    }
    if (p < n && IsDigit(s[p])) {
      // Cannot exceed 9,999,999 (999,999 * 10 + 9), so a long run of exponent digits does not
      // overflow it.
      std::int64_t exponent = 0;
      while (p < n && IsDigit(s[p])) {
        // Past this any type over- or underflows; more digits change nothing.
        if (exponent < 1'000'000) exponent = exponent * 10 + (s[p] - '0');
        ++p;
      }
      out.scale += negativeExponent ? -exponent : exponent;
    } else {
      // Back to the "e", which the trailing part cannot consume, so "5e+" fails the end check.
      p = mark;
    }
  }

  while (p < n) {
    const char c = s[p];
    if (IsWhite(c)) {
      ++p;
    } else if (any && !sign && (c == '+' || c == '-')) {
      sign = true;
      out.negative = c == '-';
      ++p;
    } else if (parens && c == ')') {
      // Cleared so that a second ")" is left over and refused; sign stays set, which also rules
      // out "(5)-".
      parens = false;
      ++p;
    } else if (currencyAllowed && CurrencyAt(s, p)) {
      currencyAllowed = false;
      p += 2;
    } else {
      break;
    }
  }
  if (parens || p != n) return std::nullopt;

  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  // Dropping trailing zeros needs no scale change, as scale counts from the front: "1200" is "12"
  // with scale 4. A zero such as "0.00" arrives with scale -2 and is reset, while its sign stays
  // for ToFloating.
  if (out.digits.empty()) out.scale = 0;
  return out;
}

// Whole numbers only, inside [min, max] of the target.
template <class T>
std::optional<T> ToInteger(const Scanned& s) {
  if (s.digits.empty()) return T{0};
  // The last stored digit is never zero, so more digits than scale means a real fraction: "1.5"
  // has 2 against 1, but "1.5e1" has 2 against 2.
  if (s.scale < static_cast<std::int64_t>(s.digits.size())) return std::nullopt;  // a fraction
  if (s.scale > 19) return std::nullopt;  // 10^19 is past every 64-bit type
  std::uint64_t magnitude = 0;  // below 10^19, so it cannot wrap
  // Positions past the stored digits count as zeros, which restores the trimmed ones.
  for (std::int64_t i = 0; i < s.scale; ++i) {
    const auto digit = static_cast<std::size_t>(i) < s.digits.size()
                           ? static_cast<std::uint64_t>(s.digits[static_cast<std::size_t>(i)] - '0')
                           : 0u;
    magnitude = magnitude * 10 + digit;
  }
  const auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  if (s.negative) {
    if (magnitude > max + 1) return std::nullopt;
    // The minimum's magnitude does not fit T, so one is taken off before the cast and again after
    // negating: 2147483648 goes through 2147483647 and -2147483647 to -2147483648. Magnitude is at
    // least 1 here, because zero returned earlier.
    return static_cast<T>(-static_cast<T>(magnitude - 1) - 1);
  }
  if (magnitude > max) return std::nullopt;
  return static_cast<T>(magnitude);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Receives the original text after Scan refused it, so it trims white space itself.
template <class F>
std::optional<F> NamedValue(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhite(text[begin])) ++begin;
  while (end > begin && IsWhite(text[end - 1])) --end;
  const std::string_view word = text.substr(begin, end - begin);
  if (EqualsIgnoringCase(word, "nan")) return std::numeric_limits<F>::quiet_NaN();
  if (EqualsIgnoringCase(word, "infinity") || EqualsIgnoringCase(word, "+infinity")) {
    return std::numeric_limits<F>::infinity();
  }
  if (EqualsIgnoringCase(word, "-infinity")) return -std::numeric_limits<F>::infinity();
  return std::nullopt;
}

template <class F>
std::optional<F> ToFloating(std::string_view text, NumberStyle style) {
  const std::optional<Scanned> s = Scan(text, style);
  if (!s) return NamedValue<F>(text);
  if (s->digits.empty()) return s->negative ? -F{0} : F{0};
  // Moves the point behind the last digit: "12.5" gives 2 - 3 = -1 and the text "125e-1". This
  // plain form is needed because std::from_chars does not take commas or currency signs.
  const std::int64_t exponent = s->scale - static_cast<std::int64_t>(s->digits.size());
  const std::string canonical = s->digits + "e" + std::to_string(exponent);
  F value{};
  const auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  // The same error code covers both directions, so the scale tells them apart: "1e999" has scale
  // 1000, "1e-999" has -998.
  if (ec == std::errc::result_out_of_range) {
    if (s->scale > 0) return std::nullopt;  // too large for the type
    value = F{0};                           // too small: zero
  } else if (ec != std::errc() || end != canonical.data() + canonical.size()) {
    return std::nullopt;
  }
  if (std::isinf(value)) return std::nullopt;
  // The sign goes on last, so a negative value too small for the type becomes -0.
  return s->negative ? -value : value;
}

template <class F>
std::string FormatFloating(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Runs on F itself, so 0.1f gives "0.1" and not the longer digits of its double value. No
  // terminator is written; result.ptr marks the end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string InvariantNumber::FormatSigned(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string InvariantNumber::FormatUnsigned(std::uint64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string InvariantNumber::Format(float value) { return FormatFloating(value); }
std::string InvariantNumber::Format(double value) { return FormatFloating(value); }

std::optional<std::int32_t> InvariantNumber::ParseInt32(std::string_view text, NumberStyle style) {
  const std::optional<Scanned> s = Scan(text, style);
  if (!s) return std::nullopt;
  return ToInteger<std::int32_t>(*s);
}

std::optional<std::int64_t> InvariantNumber::ParseInt64(std::string_view text, NumberStyle style) {
  const std::optional<Scanned> s = Scan(text, style);
  if (!s) return std::nullopt;
  return ToInteger<std::int64_t>(*s);
}

// Parses directly as float; going through double could round twice.
std::optional<float> InvariantNumber::ParseFloat(std::string_view text, NumberStyle style) {
  return ToFloating<float>(text, style);
}

std::optional<double> InvariantNumber::ParseDouble(std::string_view text, NumberStyle style) {
  return ToFloating<double>(text, style);
}

}  // namespace engine

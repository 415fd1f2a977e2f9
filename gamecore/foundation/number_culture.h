// The culture numbers are shown in: invariant until the general settings choose one by the
// language's culture name. Only shown texts follow it; stored texts stay invariant
// (engine/io/invariant_number.h).
//
// Known cultures and their decimal separator: "en-US" ".", "de-DE" ",". An unknown name falls
// back to the invariant culture (".") with a warning. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gamecore {

class NumberCulture {
 public:
  static constexpr const char* kUnknownCultureWarning = "NumberCulture: unknown culture, numbers stay invariant: ";

  // Chooses the culture by name; an empty name is the invariant culture.
  static void SetByName(std::string_view name);
  // The chosen culture's name; empty for the invariant culture.
  static const std::string& Name();
  static char DecimalSeparator();

  // Integers as plain digits with a leading "-"; floats and doubles as their shortest
  // round-trip text with the culture's decimal separator.
  static std::string Format(std::int64_t value);
  static std::string Format(float value);
  static std::string Format(double value);

  static void Reset();

 private:
  struct State {
    std::string name;
    char decimalSeparator = '.';
  };
  static State& GetState();
};

}  // namespace gamecore

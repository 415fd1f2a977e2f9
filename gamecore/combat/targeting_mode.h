// TargetingMode: how an attacker picks its target, and the enumerator names that the mode's
// localisation keys are formed from.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gamecore {

enum class TargetingMode : std::int32_t { Nearest = 0, First = 1, Strongest = 2, Weakest = 3 };

// The enumerator name of a mode; the number itself for a value outside the enumeration.
constexpr std::string_view TargetingModeName(std::int32_t mode) {
  constexpr std::array<std::string_view, 4> names = {"Nearest", "First", "Strongest", "Weakest"};
  return mode >= 0 && mode < 4 ? names[static_cast<std::size_t>(mode)] : std::string_view();
}

}  // namespace gamecore

// ResolutionStringComparer: orders resolution texts by width, then height.
#pragma once

#include <string>

namespace gamecore {

struct ResolutionStringComparer {
  // -1 when a comes first, 0 for the same size, 1 otherwise. Texts that do not parse throw
  // std::invalid_argument.
  static int Compare(const std::string& a, const std::string& b);
};

}  // namespace gamecore

// PathSmoother: turns a walking path of tile centres into a smooth route. Stand-in: leaves the
// points as they are; the lowering and the curved corners come with the presentation's own
// work.
#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace gamecore {

class PathSmoother {
 public:
  // Rewrites the list in place.
  static void Smooth(std::vector<engine::Vector3>& /*points*/) {}
};

}  // namespace gamecore

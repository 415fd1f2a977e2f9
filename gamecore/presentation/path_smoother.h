// PathSmoother: turns a walking path of tile centres into a smooth route: every point lowered
// by 1.5, the two ends kept, and every interior corner replaced by 101 samples of a quadratic
// curve around it.
#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace gamecore {

class PathSmoother {
 public:
  static constexpr float kLowering = 1.5f;
  static constexpr int kSamplesPerCorner = 101;

  // Rewrites the list in place: 2 + 101 x (n - 2) points for n >= 2; 0 or 1 points are only
  // lowered.
  static void Smooth(std::vector<engine::Vector3>& points);
};

}  // namespace gamecore

// The engine's older input queries that some game code still reads: the mouse position and
// the names of connected joysticks.
#pragma once

#include <string>
#include <vector>

#include "engine/input/cursor.h"  // the operating-system cursor, read beside the mouse
#include "engine/math/vector3.h"

namespace engine {

class LegacyInput {
 public:
  // The current mouse's position in window pixels (z 0); zero without a mouse.
  static Vector3 MousePosition();
  // The names of the connected gamepads, in the order they were added; empty without one.
  static std::vector<std::string> GetJoystickNames();
};

}  // namespace engine

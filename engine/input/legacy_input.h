// The engine's older input queries that some game code still reads: the mouse position and
// the names of connected joysticks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/cursor.h"
#include "engine/input/key.h"  // the system cursor, which older code reaches through here
#include "engine/math/vector3.h"

namespace engine {

class LegacyInput {
 public:
  // The current mouse's position in window pixels (z 0); zero without a mouse.
  static Vector3 MousePosition();
  // The names of the connected gamepads, in the order they were added; empty without one.
  static std::vector<std::string> GetJoystickNames();

  // Keys held, and gone down in the latest input update, on the current keyboard.
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  // Mouse buttons gone down in the latest update (0 left, 1 right, 2 middle).
  static bool GetMouseButtonDown(int button);
  // The pointer is inside the window (Screen's size) and there is a mouse.
  static bool MousePresent();

  // The named axes and buttons of the table below. Key axes read -1, 0 or 1 (both keys held: 0),
  // the mouse axes the pointer's movement in the latest update in pixels; no smoothing. An
  // unknown name reads 0 (false) and logs one error per call.
  static constexpr const char* kHorizontalAxis = "Horizontal";  // A/D and Left/Right
  static constexpr const char* kVerticalAxis = "Vertical";      // S/W and Down/Up
  static constexpr const char* kMouseXAxis = "Mouse X";
  static constexpr const char* kMouseYAxis = "Mouse Y";
  static constexpr const char* kJumpButton = "Jump";            // Space
  static float GetAxis(std::string_view name);
  static bool GetButtonDown(std::string_view name);
};

}  // namespace engine

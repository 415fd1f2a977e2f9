// The input library's ids: logical pad buttons, keyboard keys, mouse buttons, players and
// stick axes. Their numbers are stored in key-binding files and data tables.
#pragma once

#include <cstdint>

#include "engine/input/key.h"

namespace gamecore {

// A keyboard key: the engine's key numbering; None (0) is no key.
using InputKey = engine::Key;

// The pad buttons as the game sees them. Polling produces 1 to 24; 0 and 26 to 28 are only
// known to the prompt icons.
enum class LogicalButton : std::int32_t {
  None = 0,
  South = 1,
  East = 2,
  West = 3,
  North = 4,
  LeftShoulder = 5,
  RightShoulder = 6,
  LeftTrigger = 7,
  RightTrigger = 8,
  LeftStickPress = 9,
  RightStickPress = 10,
  LeftStickUp = 11,
  LeftStickDown = 12,
  LeftStickLeft = 13,
  LeftStickRight = 14,
  RightStickUp = 15,
  RightStickDown = 16,
  RightStickLeft = 17,
  RightStickRight = 18,
  DpadUp = 19,
  DpadDown = 20,
  DpadLeft = 21,
  DpadRight = 22,
  Select = 23,
  Start = 24,
  Button26 = 26,
  Button27 = 27,
  Button28 = 28,
};

// The engine's mouse-button numbering.
enum class MouseButtonId : std::int32_t { Left = 0, Right = 1, Middle = 2, Forward = 3, Back = 4 };

// 0 is the first player, the only one polled; 1 means no player.
enum class InputPlayer : std::int32_t { First = 0, None = 1 };

enum class StickAxis : std::int32_t { LeftHorizontal = 0, LeftVertical = 1, RightHorizontal = 2, RightVertical = 3 };

}  // namespace gamecore

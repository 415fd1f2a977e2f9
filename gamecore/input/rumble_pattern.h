// Timed two-motor vibration patterns and the requests that play them.
#pragma once

#include <vector>

#include "gamecore/input/input_types.h"

namespace gamecore {

struct RumbleKey {
  float time = 0.0f;   // seconds since the request started
  float level = 0.0f;  // motor speed, 0 off to 1 full
};

// The low keys' times make the pattern's steps; of the high keys only the level counts, read
// at the index of the low key in force.
struct RumblePattern {
  std::vector<RumbleKey> lowKeys;
  std::vector<RumbleKey> highKeys;
};

struct RumbleRequest {
  InputPlayer player = InputPlayer::First;
  float startTime = 0.0f;  // scaled game time when the request was made
  RumblePattern pattern;
};

// A player's motor levels for the current frame.
struct PlayerRumble {
  float low = 0.0f;
  float high = 0.0f;
};

}  // namespace gamecore

// Timed two-motor vibration patterns and the requests that play them.
#pragma once

#include <tuple>
#include <vector>

#include "engine/io/json_utility.h"

#include "gamecore/input/input_types.h"

namespace gamecore {

struct RumbleKey {
  float time = 0.0f;   // seconds since the request started
  float level = 0.0f;  // motor speed, 0 off to 1 full
  static constexpr auto JsonFields() {
    return std::tuple{engine::JsonField{"time", &RumbleKey::time}, engine::JsonField{"level", &RumbleKey::level}};
  }
};

// The low keys' times make the pattern's steps; of the high keys only the level counts, read
// at the index of the low key in force.
struct RumblePattern {
  std::vector<RumbleKey> lowKeys;
  std::vector<RumbleKey> highKeys;
  // The stored form of a data table (one JSON object of the two lists).
  static constexpr auto JsonFields() {
    return std::tuple{engine::JsonField{"lowKeys", &RumblePattern::lowKeys},
                      engine::JsonField{"highKeys", &RumblePattern::highKeys}};
  }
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

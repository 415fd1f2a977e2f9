// The input players as a list.
#pragma once

#include <vector>

#include "gamecore/input/input_types.h"

namespace gamecore {

class InputPlayerList {
 public:
  // Every player value in declaration order, without None; a new list each call.
  static std::vector<InputPlayer> AllExceptNone() { return {InputPlayer::First}; }
  static bool IsNotNone(InputPlayer player) { return player != InputPlayer::None; }
};

}  // namespace gamecore

// What the game provides to show and clear the notice while a player's pad is lost.
#pragma once

#include <functional>

#include "gamecore/input/input_types.h"

namespace gamecore {

class ControllerLossHandler {
 public:
  virtual ~ControllerLossHandler() = default;

  // The pad of player was lost and the game is paused; show the notice and run resume when
  // the player dismisses it.
  virtual void OnControllerLost(InputPlayer player, const std::function<void()>& resume) = 0;
  // Every player's pad is usable again: close the notice and run the callback behind it.
  // Called in every frame while that holds and the game is still paused, so it must be safe
  // to repeat.
  virtual void OnControllersRestored() = 0;
  // Whether the notice is still shown.
  virtual bool IsLossNoticeOpen() = 0;
};

}  // namespace gamecore

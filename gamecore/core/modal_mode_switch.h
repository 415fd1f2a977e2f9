// ModalModeSwitch: the static switch that stops the game clock while an overlay that waits for
// the player (message box, scripted sequence, pause menu, upgrade panel, radial menu, pause
// sub-page) covers gameplay. Entering remembers whether the clock ran; leaving resumes it only
// then. Neither checks the current state. The engine's time scale is not touched. Main thread.
#pragma once

#include "engine/events/event.h"

namespace gamecore {

class ModalModeSwitch {
 public:
  // Raised with true on entering and false on leaving.
  static engine::Event<bool>& Changed();
  static bool IsOn();
  static void Enter();
  static void Exit();
  // The clock was not stopped when the mode was last entered; Exit leaves it as it is.
  static bool WasRunning();

  static void Reset();
};

}  // namespace gamecore

// InputLatch: the confirm-press query.
#include "gamecore/hud/widgets/input_latch.h"

#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_state.h"

namespace gamecore {

// Asks CoreHelpers for the confirm button on every call instead of keeping it, then tries the
// player's press; Enter is tried only when that fails and the player is 0.
bool InputLatch::IsConfirmPressed(int player) {
  const auto confirm = static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId());
  if (InputState::TryConsumePlayerPress(static_cast<InputPlayer>(player), confirm, false)) return true;
  return player == 0 && InputState::TryConsumeKeyPress(engine::Key::Enter, false);
}

}  // namespace gamecore

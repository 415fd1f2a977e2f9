// The gamepad click relay.
#include "gamecore/input/gamepad_click_relay.h"

#include "engine/core/game_object.h"
#include "gamecore/input/input_mode.h"

namespace gamecore {

// Raises the sibling button's click event directly, so RelayClick needs Awake to have found that
// button first.
void GamepadClickRelay::Awake() { button_ = GetComponent<engine::ui::Button>(); }

void GamepadClickRelay::RelayClick() {
  if (!InputMode::IsGamepadMode()) return;
  button_->OnClick().Raise();
}

}  // namespace gamecore

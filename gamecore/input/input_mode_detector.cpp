// The input-mode detector.
#include "gamecore/input/input_mode_detector.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/virtual_pointer_input.h"

namespace gamecore {
namespace {
// Chooses between gamepad and pointer presentation from the input the player uses. UpdateMode
// applies its rules in a fixed order, so a later rule can override an earlier one in the same
// call. The last mouse position and a movement flag are kept between calls, and WasMouseUsed feeds
// that flag back through InputState::IsAnyInputActive, which the keyboard and mouse button rules
// consult. On a handheld, Update also waits for the gamepad pointer to exist and then sets gamepad
// mode.
constexpr float kMoveEpsilon = 1e-4f;
constexpr float kWheelEpsilon = 1e-4f;
constexpr float kWheelUsed = 0.1f;

bool TextFieldSelected() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (events == nullptr) return false;
  engine::GameObject* selected = events->CurrentSelectedGameObject();
  return selected != nullptr && selected->GetComponent<engine::ui::InputField>() != nullptr;
}
}  // namespace

void InputModeDetector::Awake() {
  InputMode::SetDetector(this);
  if (InputLinks::IsHandheld()) SetGamepadModeWhenPointerReady();
}

void InputModeDetector::Start() {
  // Takes the present position as the baseline, so a resting mouse does not count as moved in the
  // first UpdateMode.
  if (const engine::Mouse* mouse = engine::Mouse::Current()) {
    const engine::InputVector2 position = mouse->Position().ReadValue();
    lastMouseX_ = position.x;
    lastMouseY_ = position.y;
  } else {
    lastMouseX_ = 0.0f;
    lastMouseY_ = 0.0f;
  }
}

void InputModeDetector::OnEnable() { active_ = true; }

void InputModeDetector::OnDisable() {
  active_ = false;
  InputMode::WriteGamepadMode(false);
}

void InputModeDetector::Update() {
  if (waitingForPointer_) TrySetGamepadModeForPointer();
}

void InputModeDetector::SetGamepadModeWhenPointerReady() {
  waitingForPointer_ = true;
  TrySetGamepadModeForPointer();
}

bool InputModeDetector::TrySetGamepadModeForPointer() {
  // Setting the mode too early would change the flag with no pointer to switch on, and a later
  // SetMode(true) would return at once because the mode already matched.
  if (VirtualPointerInput::Instance() == nullptr) return false;
  waitingForPointer_ = false;
  InputMode::SetMode(true);
  return true;
}

void InputModeDetector::UpdateMode() {
  if (!active_) return;
  const InputPlayer player = InputPlayer::First;

  // 1. Pad pick-up: the first unassigned pad that is touched becomes player 0's.
  if (!InputState::HasPad(player)) {
    // Done before the gamepad rule, so the button press that claims a pad can also switch the mode
    // in the same call.
    for (const InputState::Pad& pad : InputState::GetUnassignedPads()) {
      if (InputState::HasAnyControlActuated(pad.get())) {
        InputState::AssignPad(player, pad);
        break;
      }
    }
  }

  // 2. Gamepad rule.
  if (InputState::HasPad(player) && InputState::IsAnyPadButtonDown(player)) InputMode::SetMode(true);

  // 3. Keyboard rule.
  if (!InputState::IsAnyInputActive()) {
    const engine::Keyboard* keyboard = engine::Keyboard::Current();
    // Typing into a selected text field does not leave gamepad mode.
    if (keyboard != nullptr && keyboard->WasUpdatedThisFrame() && !TextFieldSelected()) InputMode::SetMode(false);
  }

  // 4. Mouse button and wheel rule.
  if (!InputState::IsAnyInputActive()) {
    if (engine::Mouse* mouse = engine::Mouse::Current()) {
      const engine::InputVector2 wheel = mouse->Scroll().ReadValue();
      // Tests held buttons, not fresh presses: in the frame of the press WasMouseUsed already
      // makes IsAnyInputActive true, so the switch can follow in a later call while the button is
      // still down.
      if (mouse->LeftButton().IsPressed() || mouse->RightButton().IsPressed() || mouse->MiddleButton().IsPressed() ||
          std::fabs(wheel.x) > kWheelEpsilon || std::fabs(wheel.y) > kWheelEpsilon) {
        InputMode::SetMode(false);
      }
    }
  }

  // 5. Mouse movement rule.
  const engine::Mouse* mouse = engine::Mouse::Current();
  if (mouse != nullptr) {
    const engine::InputVector2 position = mouse->Position().ReadValue();
    // Does not ask about other input, so moving the mouse while a pad button is held ends in
    // pointer mode.
    if (std::fabs(position.x - lastMouseX_) > kMoveEpsilon || std::fabs(position.y - lastMouseY_) > kMoveEpsilon) {
      InputMode::SetMode(false);
      // The baseline moves only when the limit is passed, so slow drift adds up: two steps of
      // 0.00006 make 0.00012 and count.
      lastMouseX_ = position.x;
      lastMouseY_ = position.y;
      mouseMoved_ = true;
      return;
    }
  }
  // Reached only when the mouse is absent or still; the return above keeps the flag set.
  mouseMoved_ = false;
}

bool InputModeDetector::WasMouseUsed() const {
  engine::Mouse* mouse = engine::Mouse::Current();
  if (mouse == nullptr) return false;
  if (mouse->BackButton().WasPressedThisFrame() || mouse->ForwardButton().WasPressedThisFrame() ||
      mouse->LeftButton().WasPressedThisFrame() || mouse->RightButton().WasPressedThisFrame() ||
      mouse->MiddleButton().WasPressedThisFrame()) {
    return true;
  }
  const engine::Vector2Control& wheel = mouse->Scroll();
  // Coarser than the wheel test in UpdateMode: a wheel value of 0.05 passes there but does not
  // count as use here.
  if (std::fabs(wheel.Down().ReadValue()) > kWheelUsed || std::fabs(wheel.Up().ReadValue()) > kWheelUsed ||
      std::fabs(wheel.Left().ReadValue()) > kWheelUsed || std::fabs(wheel.Right().ReadValue()) > kWheelUsed) {
    return true;
  }
  return mouseMoved_;
}

}  // namespace gamecore

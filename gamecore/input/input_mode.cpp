// The input-mode flag and its change event.
#include "gamecore/input/input_mode.h"

#include "gamecore/input/input_links.h"
#include "gamecore/input/input_mode_detector.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/virtual_pointer_input.h"

namespace gamecore {
namespace {
// Keeps the one shared mode flag and passes its changes on to the gamepad pointer and the
// ModeChanged listeners. A detector registers itself on wake and then drives SetMode.
// InputState::IsAnyInputActive is defined here as well, since it combines the buttons with the
// detector's mouse test.
struct ModeState {
  engine::Ref<InputModeDetector> detector;
  bool gamepadMode = false;
  bool hasDetector = false;
};
ModeState& M() {
  static ModeState state;
  return state;
}
}  // namespace

engine::Ref<InputModeDetector> InputMode::Detector() { return M().detector; }
bool InputMode::IsGamepadMode() { return M().gamepadMode; }
bool InputMode::HasDetector() { return M().hasDetector; }

engine::Event<>& InputMode::ModeChanged() {
  static engine::Event<> event("gamecore::InputMode::ModeChanged");
  return event;
}

void InputMode::SetMode(bool gamepad) {
  auto& m = M();
  if (gamepad == m.gamepadMode) return;
  // Written before the pointer and the listeners are told, so they already read the new mode, and
  // a nested SetMode with the same value returns at once.
  m.gamepadMode = gamepad;
  if (VirtualPointerInput* pointer = VirtualPointerInput::Instance()) pointer->SetEnabled(gamepad);
  ModeChanged().Raise();
}

void InputMode::SetDetector(InputModeDetector* detector) {
  M().detector = detector;
  M().hasDetector = true;
}

void InputMode::WriteGamepadMode(bool gamepad) { M().gamepadMode = gamepad; }

void InputMode::Reset() {
  // The mode falls back to false without a pointer switch or an event.
  M() = ModeState{};
  ModeChanged().RemoveAllListeners();
}

bool InputState::IsAnyInputActive() {
  if (IsAnyButtonActive()) return true;
  return InputMode::Detector()->WasMouseUsed();
}

}  // namespace gamecore

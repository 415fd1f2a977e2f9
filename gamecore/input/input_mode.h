// Which presentation the interface uses: the pointer one (mouse cursor, pointer prompts) or
// the gamepad one (gamepad pointer, pad prompts). Every real change switches the gamepad
// pointer on or off and raises ModeChanged once.
#pragma once

#include "engine/core/object.h"
#include "engine/events/event.h"

namespace gamecore {

class InputModeDetector;

class InputMode {
 public:
  // The detector that woke last; absent at start.
  static engine::Ref<InputModeDetector> Detector();
  // True: gamepad presentation. False at start.
  static bool IsGamepadMode();
  // Set when a detector wakes, never cleared.
  static bool HasDetector();
  static engine::Event<>& ModeChanged();

  // No change and no event when gamepad equals the current mode.
  static void SetMode(bool gamepad);

  static void Reset();

 private:
  friend class InputModeDetector;
  static void SetDetector(InputModeDetector* detector);
  // Writes the flag alone: no pointer switch, no event.
  static void WriteGamepadMode(bool gamepad);
};

}  // namespace gamecore

// One event of the host's input feed. The host queues them with InputSystem::QueueEvent; the
// frame's input step applies them to the devices in order.
#pragma once

#include <string>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"
#include "engine/input/mouse.h"

namespace engine {

enum class InputEventKind {
  Key,            // key, down
  MouseMove,      // x, y: the new pointer position in pixels
  MouseButton,    // mouseButton, down
  MouseScroll,    // x, y: wheel movement, added up over the update
  PadButton,      // pad, padButton, down
  PadTrigger,     // pad, left (x of 0) or right trigger, x: value 0 to 1
  PadStick,       // pad, left or right stick (left), x, y: raw deflection
  PadConnect,     // pad: plugged in (a remembered pad reconnects, else a new pad is added)
  PadDisconnect,  // pad: unplugged (the system remembers it for a reconnection)
  PadRemove,      // pad: taken out of the system for good
};

struct InputEvent {
  InputEventKind kind = InputEventKind::Key;
  int pad = 0;  // the gamepad's serial
  Key key = Key::None;
  MouseButton mouseButton = MouseButton::Left;
  GamepadButton padButton = GamepadButton::South;
  bool left = true;  // which stick or trigger
  bool down = false;
  float x = 0.0f;
  float y = 0.0f;

  static InputEvent KeyChange(Key key, bool down);
  static InputEvent MouseMoveTo(float x, float y);
  static InputEvent MouseButtonChange(MouseButton button, bool down);
  static InputEvent MouseScrollBy(float x, float y);
  static InputEvent PadButtonChange(int pad, GamepadButton button, bool down);
  static InputEvent PadTriggerValue(int pad, bool left, float value);
  static InputEvent PadStickValue(int pad, bool left, float x, float y);
  static InputEvent PadConnect(int pad);
  static InputEvent PadDisconnect(int pad);
  static InputEvent PadRemove(int pad);

  // A readable form for logs ("key A down", "pad 0 stick left 0.5 0").
  std::string Describe() const;
};

}  // namespace engine

// Host input events: constructors and their readable form.
#include "engine/input/input_event.h"

#include <sstream>

namespace engine {
namespace {
// Builds input events by kind and turns them back into log text. Each factory starts from a
// default InputEvent, sets the kind and fills in the fields that kind uses, so the other fields
// keep their defaults and must be read only after checking the kind. Describe follows the same
// pairing, switching on the kind and printing just the fields that belong to it.
const char* MouseButtonText(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return "left";
    case MouseButton::Right: return "right";
    case MouseButton::Middle: return "middle";
    case MouseButton::Forward: return "forward";
    case MouseButton::Back: return "back";
  }
  // Reached only when the value matches no enumerator, for example a number cast to MouseButton.
  return "?";
}
}  // namespace

InputEvent InputEvent::KeyChange(Key key, bool down) {
  InputEvent e;
  e.kind = InputEventKind::Key;
  e.key = key;
  e.down = down;
  return e;
}

InputEvent InputEvent::MouseMoveTo(float x, float y) {
  InputEvent e;
  e.kind = InputEventKind::MouseMove;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent InputEvent::MouseButtonChange(MouseButton button, bool down) {
  InputEvent e;
  e.kind = InputEventKind::MouseButton;
  e.mouseButton = button;
  e.down = down;
  return e;
}

InputEvent InputEvent::MouseScrollBy(float x, float y) {
  InputEvent e;
  e.kind = InputEventKind::MouseScroll;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent InputEvent::PadButtonChange(int pad, GamepadButton button, bool down) {
  InputEvent e;
  e.kind = InputEventKind::PadButton;
  e.pad = pad;
  e.padButton = button;
  e.down = down;
  return e;
}

// The trigger value travels in x, the field that also carries pointer and stick coordinates; y
// stays 0.
InputEvent InputEvent::PadTriggerValue(int pad, bool left, float value) {
  InputEvent e;
  e.kind = InputEventKind::PadTrigger;
  e.pad = pad;
  e.left = left;
  e.x = value;
  return e;
}

InputEvent InputEvent::PadStickValue(int pad, bool left, float x, float y) {
  InputEvent e;
  e.kind = InputEventKind::PadStick;
  e.pad = pad;
  e.left = left;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent InputEvent::PadConnect(int pad) {
  InputEvent e;
  e.kind = InputEventKind::PadConnect;
  e.pad = pad;
  return e;
}

InputEvent InputEvent::PadDisconnect(int pad) {
  InputEvent e;
  e.kind = InputEventKind::PadDisconnect;
  e.pad = pad;
  return e;
}

InputEvent InputEvent::PadRemove(int pad) {
  InputEvent e;
  e.kind = InputEventKind::PadRemove;
  e.pad = pad;
  return e;
}

// PadTriggerValue(1, false, 0.25f) reads "pad 1 trigger right 0.25". Floats use the stream's
// default six significant digits, so 0.12345678 prints as 0.123457 and the text is not an exact
// copy of the event.
std::string InputEvent::Describe() const {
  std::ostringstream text;
  // Worked out for every kind, but printed only for keys and buttons; elsewhere down merely holds
  // its default.
  const char* upDown = down ? "down" : "up";
  switch (kind) {
    case InputEventKind::Key: text << "key " << KeyName(key) << ' ' << upDown; break;
    case InputEventKind::MouseMove: text << "mouse move " << x << ' ' << y; break;
    case InputEventKind::MouseButton: text << "mouse " << MouseButtonText(mouseButton) << ' ' << upDown; break;
    case InputEventKind::MouseScroll: text << "mouse scroll " << x << ' ' << y; break;
    case InputEventKind::PadButton: text << "pad " << pad << ' ' << GamepadButtonName(padButton) << ' ' << upDown; break;
    case InputEventKind::PadTrigger: text << "pad " << pad << " trigger " << (left ? "left " : "right ") << x; break;
    case InputEventKind::PadStick: text << "pad " << pad << " stick " << (left ? "left " : "right ") << x << ' ' << y; break;
    case InputEventKind::PadConnect: text << "pad " << pad << " connect"; break;
    case InputEventKind::PadDisconnect: text << "pad " << pad << " disconnect"; break;
    case InputEventKind::PadRemove: text << "pad " << pad << " remove"; break;
  }
  return text.str();
}

}  // namespace engine

// The device classes: keyboard, mouse and gamepad.
#include <atomic>
#include <stdexcept>

#include "engine/input/gamepad.h"
#include "engine/input/input_device.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"

namespace engine {
namespace {
// Builds the keyboard, mouse and gamepad out of controls and finds a control from an enum value.
// Each device takes a process-wide id, counted up from 1, and hands itself to its controls, which
// add themselves to the device's control list as they are constructed. Keys sit in a table indexed
// by id, while mouse and gamepad buttons are members picked by a switch. Lookups return the live
// control, so a caller sees later value changes through the same reference.
std::int32_t NextDeviceId() {
  static std::atomic<std::int32_t> next{1};
  return next++;
}
}  // namespace

InputDevice::InputDevice(std::string name) : deviceId_(NextDeviceId()), name_(std::move(name)) {}

InputDevice::~InputDevice() = default;

Keyboard::Keyboard(std::string name) : InputDevice(std::move(name)) {
  keys_.reserve(kKeyCount);
  allKeys_.reserve(kKeyCount);
  for (int id = 1; id <= kKeyCount; ++id) {
    // Each key is allocated on its own, so the raw pointers in allKeys_ stay valid however keys_
    // stores its owners. Filling in id order puts id 1 at index 0, which FindKey relies on.
    keys_.push_back(std::make_unique<KeyControl>(*this, static_cast<Key>(id)));
    allKeys_.push_back(keys_.back().get());
  }
}

Keyboard::~Keyboard() = default;

KeyControl* Keyboard::FindKey(Key key) {
  // The check comes before the subtraction: id 5 maps to index 4, but id 0 would wrap to a huge
  // unsigned index.
  if (!IsValidKey(key)) return nullptr;
  return allKeys_[static_cast<std::size_t>(key) - 1];
}

const KeyControl* Keyboard::FindKey(Key key) const {
  if (!IsValidKey(key)) return nullptr;
  return allKeys_[static_cast<std::size_t>(key) - 1];
}

// Unlike FindKey, which answers null for an invalid key, this throws, so the returned reference is
// always a real control.
KeyControl& Keyboard::operator[](Key key) {
  KeyControl* control = FindKey(key);
  if (control == nullptr) throw std::out_of_range("no key control for key id " + std::to_string(static_cast<int>(key)));
  return *control;
}

void Keyboard::SetKeyboardLayout(std::string name, std::vector<std::pair<Key, std::string>> labels) {
  // Replaces the whole label table; labels of the former layout are not merged in.
  layoutName_ = std::move(name);
  layoutLabels_ = std::move(labels);
}

std::string Keyboard::KeyDisplayName(Key key) const {
  // The first matching entry wins, so a duplicate key later in the list has no effect. A key the
  // layout leaves out falls through to its default name.
  for (const auto& [k, label] : layoutLabels_) {
    if (k == key) return label;
  }
  return std::string(DefaultKeyDisplayName(key));
}

// The base is constructed before the members, so the device's control list exists when they
// register. Only scroll has its direction buttons updated; for position they stay at 0.
Mouse::Mouse(std::string name)
    : InputDevice(std::move(name)),
      position_(*this, "position", false),
      left_(*this, "leftButton"),
      right_(*this, "rightButton"),
      middle_(*this, "middleButton"),
      forward_(*this, "forwardButton"),
      back_(*this, "backButton"),
      scroll_(*this, "scroll", true) {}

ButtonControl& Mouse::Button(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return left_;
    case MouseButton::Right: return right_;
    case MouseButton::Middle: return middle_;
    case MouseButton::Forward: return forward_;
    case MouseButton::Back: return back_;
  }
  // Reached only by a value cast from outside the enumerators. With no default case, the compiler
  // can warn when a new enumerator is not handled.
  throw std::out_of_range("no such mouse button");
}

// The d-pad and sticks build their own sub-controls, named after the parent, such as "dpad/up",
// and these register on the pad too.
Gamepad::Gamepad(std::string name, int serial)
    : InputDevice(std::move(name)),
      serial_(serial),
      dpad_(*this, "dpad"),
      south_(*this, "buttonSouth"),
      east_(*this, "buttonEast"),
      west_(*this, "buttonWest"),
      north_(*this, "buttonNorth"),
      leftStickButton_(*this, "leftStickPress"),
      rightStickButton_(*this, "rightStickPress"),
      leftShoulder_(*this, "leftShoulder"),
      rightShoulder_(*this, "rightShoulder"),
      start_(*this, "start"),
      select_(*this, "select"),
      leftStick_(*this, "leftStick"),
      rightStick_(*this, "rightStick"),
      leftTrigger_(*this, "leftTrigger"),
      rightTrigger_(*this, "rightTrigger") {}

ButtonControl& Gamepad::Button(GamepadButton button) {
  switch (button) {
    case GamepadButton::South: return south_;
    case GamepadButton::East: return east_;
    case GamepadButton::West: return west_;
    case GamepadButton::North: return north_;
    case GamepadButton::LeftShoulder: return leftShoulder_;
    case GamepadButton::RightShoulder: return rightShoulder_;
    // Triggers are analog but use the default press point, so they count as pressed from 0.5 up.
    case GamepadButton::LeftTrigger: return leftTrigger_;
    case GamepadButton::RightTrigger: return rightTrigger_;
    case GamepadButton::LeftStickPress: return leftStickButton_;
    case GamepadButton::RightStickPress: return rightStickButton_;
    // Directions belong to the d-pad control, so this is the same object that Dpad().Up() returns.
    case GamepadButton::DpadUp: return dpad_.Up();
    case GamepadButton::DpadDown: return dpad_.Down();
    case GamepadButton::DpadLeft: return dpad_.Left();
    case GamepadButton::DpadRight: return dpad_.Right();
    case GamepadButton::Select: return select_;
    case GamepadButton::Start: return start_;
  }
  throw std::out_of_range("no such gamepad button");
}

const char* GamepadButtonName(GamepadButton button) {
  switch (button) {
    case GamepadButton::South: return "south";
    case GamepadButton::East: return "east";
    case GamepadButton::West: return "west";
    case GamepadButton::North: return "north";
    case GamepadButton::LeftShoulder: return "leftshoulder";
    case GamepadButton::RightShoulder: return "rightshoulder";
    case GamepadButton::LeftTrigger: return "lefttrigger";
    case GamepadButton::RightTrigger: return "righttrigger";
    case GamepadButton::LeftStickPress: return "leftstickpress";
    case GamepadButton::RightStickPress: return "rightstickpress";
    case GamepadButton::DpadUp: return "dpadup";
    case GamepadButton::DpadDown: return "dpaddown";
    case GamepadButton::DpadLeft: return "dpadleft";
    case GamepadButton::DpadRight: return "dpadright";
    case GamepadButton::Select: return "select";
    case GamepadButton::Start: return "start";
  }
  // An unknown value gives a printable placeholder here, where Gamepad::Button throws.
  return "?";
}

void Gamepad::SetMotorSpeeds(float lowFrequency, float highFrequency) {
  // Speeds are stored as given, without clamping, and the counter rises even when they repeat the
  // last request.
  lowMotor_ = lowFrequency;
  highMotor_ = highFrequency;
  ++motorRequests_;
}

}  // namespace engine

// Controls: press tests, per-frame edges and the stick's dead zone.
#include "engine/input/input_control.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_device.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"

namespace engine {

// Turns the raw values written to a device's controls into press states, magnitudes and
// directions. A write to a two-axis control is processed first, then passed to its axes and, if
// enabled, its direction buttons. Buttons stamp each change with the input update counter, which
// is how the per-frame edge tests find the earlier value.
InputControl::InputControl(InputDevice& device, std::string name)
    : device_(device), name_(std::move(name)) {
  device_.controls_.push_back(this);
}

bool InputControl::IsActuated(float threshold) const {
  // A stick at raw (0.05, 0) is not at rest, so threshold 0 answers true, while 0.1 answers false
  // because its processed magnitude is 0.
  if (IsAtRest()) return false;
  if (threshold == 0.0f) return true;
  return Magnitude() >= threshold;
}

ButtonControl::ButtonControl(InputDevice& device, std::string name, float pressPoint)
    : InputControl(device, std::move(name)), pressPoint_(pressPoint) {}

void ButtonControl::SetValue(float value) {
  const std::int64_t update = detail::InputUpdateCounter();
  // Only the first write in an update saves the old value. Going from 0 to 0.3 to 1 within one
  // update keeps 0 as previous, so the press is still seen.
  if (changedIn_ != update) {
    previous_ = value_;
    changedIn_ = update;
  }
  value_ = value;
}

KeyControl::KeyControl(InputDevice& device, Key key)
    : ButtonControl(device, std::string(KeyName(key))), key_(key) {}

std::string KeyControl::DisplayName() const {
  if (auto* keyboard = dynamic_cast<const Keyboard*>(&Device())) return keyboard->KeyDisplayName(key_);
  return std::string(DefaultKeyDisplayName(key_));
}

Vector2Control::Vector2Control(InputDevice& device, std::string name, bool withDirections)
    : InputControl(device, name),
      withDirections_(withDirections),
      x_(device, name + "/x"),
      y_(device, name + "/y"),
      up_(device, name + "/up"),
      down_(device, name + "/down"),
      left_(device, name + "/left"),
      right_(device, name + "/right") {}

void Vector2Control::SetValue(InputVector2 raw) {
  raw_ = raw;
  processed_ = Process(raw);
  x_.SetValue(processed_.x);
  y_.SetValue(processed_.y);
  if (withDirections_) {
    // Each half-axis is clamped at 0: y = -0.4 gives up 0 and down 0.4.
    up_.SetValue(std::max(processed_.y, 0.0f));
    down_.SetValue(std::max(-processed_.y, 0.0f));
    left_.SetValue(std::max(-processed_.x, 0.0f));
    right_.SetValue(std::max(processed_.x, 0.0f));
  }
}

float Vector2Control::Magnitude() const { return std::hypot(processed_.x, processed_.y); }

StickControl::StickControl(InputDevice& device, std::string name)
    : Vector2Control(device, std::move(name), true) {}

InputVector2 StickControl::Process(InputVector2 raw) const {
  const float length = std::hypot(raw.x, raw.y);
  // Returning here also keeps a zero length out of the division below.
  if (length < kDeadZoneMin) return {};
  // A length of 0.525 scales to 0.4 / 0.8 = 0.5, with the direction unchanged.
  const float scaled = (std::min(length, kDeadZoneMax) - kDeadZoneMin) / (kDeadZoneMax - kDeadZoneMin);
  return {raw.x / length * scaled, raw.y / length * scaled};
}

DpadControl::DpadControl(InputDevice& device, std::string name)
    : InputControl(device, name),
      up_(device, name + "/up"),
      down_(device, name + "/down"),
      left_(device, name + "/left"),
      right_(device, name + "/right") {}

float DpadControl::Magnitude() const {
  // Opposite directions cancel, so left and right held together give magnitude 0 although IsAtRest
  // is false.
  const float x = right_.ReadValue() - left_.ReadValue();
  const float y = up_.ReadValue() - down_.ReadValue();
  return std::hypot(x, y);
}

bool DpadControl::IsAtRest() const {
  return up_.ReadValue() == 0.0f && down_.ReadValue() == 0.0f && left_.ReadValue() == 0.0f &&
         right_.ReadValue() == 0.0f;
}

}  // namespace engine

// The gamepad: four face buttons, shoulders, analog triggers, stick presses, two sticks and a
// d-pad (with direction buttons), select and start, and two rumble motors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_control.h"
#include "engine/input/input_device.h"

namespace engine {

enum class GamepadButton : int {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  LeftTrigger,
  RightTrigger,
  LeftStickPress,
  RightStickPress,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Select,
  Start,
};

// The button's text form ("south", "dpadup"), as input scripts write it.
const char* GamepadButtonName(GamepadButton button);

class Gamepad : public InputDevice {
 public:
  // serial: the host's identity of the physical pad, kept across a disconnection.
  Gamepad(std::string name, int serial);

  // The gamepad that was added or used last; none when there is none (also after the current
  // one went away, until another is added or used).
  static Gamepad* Current();
  // The connected gamepads, in the order they were added.
  static const std::vector<std::shared_ptr<Gamepad>>& All();

  int Serial() const { return serial_; }

  ButtonControl& ButtonSouth() { return south_; }
  ButtonControl& ButtonEast() { return east_; }
  ButtonControl& ButtonWest() { return west_; }
  ButtonControl& ButtonNorth() { return north_; }
  ButtonControl& LeftShoulder() { return leftShoulder_; }
  ButtonControl& RightShoulder() { return rightShoulder_; }
  ButtonControl& LeftTrigger() { return leftTrigger_; }
  ButtonControl& RightTrigger() { return rightTrigger_; }
  ButtonControl& LeftStickButton() { return leftStickButton_; }
  ButtonControl& RightStickButton() { return rightStickButton_; }
  ButtonControl& SelectButton() { return select_; }
  ButtonControl& StartButton() { return start_; }
  StickControl& LeftStick() { return leftStick_; }
  StickControl& RightStick() { return rightStick_; }
  DpadControl& Dpad() { return dpad_; }
  ButtonControl& Button(GamepadButton button);

  // The two-motor speed request (0 off, 1 full).
  void SetMotorSpeeds(float lowFrequency, float highFrequency);
  float LowFrequencyMotorSpeed() const { return lowMotor_; }
  float HighFrequencyMotorSpeed() const { return highMotor_; }
  // How many speed requests the pad received.
  int MotorSpeedRequests() const { return motorRequests_; }

 private:
  int serial_;
  DpadControl dpad_;
  ButtonControl south_;
  ButtonControl east_;
  ButtonControl west_;
  ButtonControl north_;
  ButtonControl leftStickButton_;
  ButtonControl rightStickButton_;
  ButtonControl leftShoulder_;
  ButtonControl rightShoulder_;
  ButtonControl start_;
  ButtonControl select_;
  StickControl leftStick_;
  StickControl rightStick_;
  ButtonControl leftTrigger_;
  ButtonControl rightTrigger_;
  float lowMotor_ = 0.0f;
  float highMotor_ = 0.0f;
  int motorRequests_ = 0;
};

}  // namespace engine

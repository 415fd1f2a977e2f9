// Controls of the input devices: buttons with a press point and per-frame press and release
// tests, axes, two-axis controls (sticks with a dead zone, the scroll wheel, the pointer
// position) and the d-pad. Values are written by the input system as it applies the host's
// events; game code only reads them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input/input_update_counter.h"
#include "engine/input/key.h"

namespace engine {

class InputDevice;

struct InputVector2 {
  float x = 0.0f;
  float y = 0.0f;
};

class InputControl {
 public:
  InputControl(InputDevice& device, std::string name);
  virtual ~InputControl() = default;
  InputControl(const InputControl&) = delete;
  InputControl& operator=(const InputControl&) = delete;

  const std::string& Name() const { return name_; }
  InputDevice& Device() const { return device_; }

  // Away from its resting state. With threshold 0 any departure from rest counts (a stick
  // inside its dead zone too); above 0 the control's magnitude must reach threshold.
  bool IsActuated(float threshold = 0.0f) const;
  // The size of the control's processed value (0 at rest).
  virtual float Magnitude() const = 0;

 protected:
  virtual bool IsAtRest() const = 0;

 private:
  InputDevice& device_;
  std::string name_;
};

class ButtonControl : public InputControl {
 public:
  static constexpr float kDefaultPressPoint = 0.5f;

  ButtonControl(InputDevice& device, std::string name, float pressPoint = kDefaultPressPoint);

  float ReadValue() const { return value_; }
  float PressPoint() const { return pressPoint_; }
  // Down by the press test: the value has reached the press point.
  bool IsPressed() const { return value_ >= pressPoint_; }
  // Went down (or up) in the latest input update, compared with the value before it.
  bool WasPressedThisFrame() const { return IsPressed() && !(PreviousFrameValue() >= pressPoint_); }
  bool WasReleasedThisFrame() const { return !IsPressed() && PreviousFrameValue() >= pressPoint_; }

  // Input-system side: the value from now on (0 up, 1 fully down; analog in between).
  void SetValue(float value);

  float Magnitude() const override { return value_ < 0.0f ? -value_ : value_; }

 protected:
  bool IsAtRest() const override { return value_ == 0.0f; }

 private:
  float PreviousFrameValue() const {
    return changedIn_ == detail::InputUpdateCounter() ? previous_ : value_;
  }

  float value_ = 0.0f;
  float previous_ = 0.0f;      // the value before the update in which it last changed
  std::int64_t changedIn_ = -1;  // the input update of the last change
  float pressPoint_;
};

// One key of a keyboard; its label follows the keyboard's layout.
class KeyControl : public ButtonControl {
 public:
  KeyControl(InputDevice& device, Key key);
  Key KeyCode() const { return key_; }
  // The key's label on the keyboard's current layout.
  std::string DisplayName() const;

 private:
  Key key_;
};

class AxisControl : public InputControl {
 public:
  using InputControl::InputControl;
  float ReadValue() const { return value_; }
  void SetValue(float value) { value_ = value; }
  float Magnitude() const override { return value_ < 0.0f ? -value_ : value_; }

 protected:
  bool IsAtRest() const override { return value_ == 0.0f; }

 private:
  float value_ = 0.0f;
};

// Two axes written together. With directions, it also has up, down, left and right buttons
// reading the half-axes of the processed value (0 at rest, 1 at full deflection).
class Vector2Control : public InputControl {
 public:
  Vector2Control(InputDevice& device, std::string name, bool withDirections);

  // The processed value (for a stick: after the dead zone).
  InputVector2 ReadValue() const { return processed_; }
  // The value as the host wrote it.
  InputVector2 ReadRawValue() const { return raw_; }
  AxisControl& X() { return x_; }
  AxisControl& Y() { return y_; }
  // Only meaningful for controls made with directions.
  ButtonControl& Up() { return up_; }
  ButtonControl& Down() { return down_; }
  ButtonControl& Left() { return left_; }
  ButtonControl& Right() { return right_; }
  const ButtonControl& Up() const { return up_; }
  const ButtonControl& Down() const { return down_; }
  const ButtonControl& Left() const { return left_; }
  const ButtonControl& Right() const { return right_; }
  bool HasDirections() const { return withDirections_; }

  // Input-system side.
  void SetValue(InputVector2 raw);

  float Magnitude() const override;

 protected:
  bool IsAtRest() const override { return raw_.x == 0.0f && raw_.y == 0.0f; }
  virtual InputVector2 Process(InputVector2 raw) const { return raw; }

 private:
  bool withDirections_;
  InputVector2 raw_;
  InputVector2 processed_;
  AxisControl x_;
  AxisControl y_;
  ButtonControl up_;
  ButtonControl down_;
  ButtonControl left_;
  ButtonControl right_;
};

// A thumbstick: a radial dead zone (below kDeadZoneMin reads 0, from kDeadZoneMax on reads
// full), rescaled in between.
class StickControl : public Vector2Control {
 public:
  static constexpr float kDeadZoneMin = 0.125f;
  static constexpr float kDeadZoneMax = 0.925f;

  StickControl(InputDevice& device, std::string name);

 protected:
  InputVector2 Process(InputVector2 raw) const override;
};

// The d-pad: four digital direction buttons.
class DpadControl : public InputControl {
 public:
  DpadControl(InputDevice& device, std::string name);
  ButtonControl& Up() { return up_; }
  ButtonControl& Down() { return down_; }
  ButtonControl& Left() { return left_; }
  ButtonControl& Right() { return right_; }
  const ButtonControl& Up() const { return up_; }
  const ButtonControl& Down() const { return down_; }
  const ButtonControl& Left() const { return left_; }
  const ButtonControl& Right() const { return right_; }

  float Magnitude() const override;

 protected:
  bool IsAtRest() const override;

 private:
  ButtonControl up_;
  ButtonControl down_;
  ButtonControl left_;
  ButtonControl right_;
};

}  // namespace engine

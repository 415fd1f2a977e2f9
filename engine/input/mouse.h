// The mouse: pointer position in screen pixels, five buttons and the scroll wheel.
#pragma once

#include <string>

#include "engine/input/input_control.h"
#include "engine/input/input_device.h"

namespace engine {

// The input system's mouse-button numbering.
enum class MouseButton : int { Left = 0, Right = 1, Middle = 2, Forward = 3, Back = 4 };

class Mouse : public InputDevice {
 public:
  explicit Mouse(std::string name = "Mouse");

  // The mouse that was added or used last; none when there is none.
  static Mouse* Current();

  Vector2Control& Position() { return position_; }
  const Vector2Control& Position() const { return position_; }
  ButtonControl& LeftButton() { return left_; }
  ButtonControl& RightButton() { return right_; }
  ButtonControl& MiddleButton() { return middle_; }
  ButtonControl& ForwardButton() { return forward_; }
  ButtonControl& BackButton() { return back_; }
  ButtonControl& Button(MouseButton button);
  // The wheel's movement in the latest update (0 when it did not turn): x horizontal,
  // y vertical (up positive), and the four direction values.
  Vector2Control& Scroll() { return scroll_; }
  // How far the pointer moved in the latest input update (pixels).
  InputVector2 PositionDelta() const {
    const InputVector2 now = position_.ReadValue();
    return {now.x - positionBeforeUpdate_.x, now.y - positionBeforeUpdate_.y};
  }
  const Vector2Control& Scroll() const { return scroll_; }

 private:
  friend class InputSystem;
  InputVector2 positionBeforeUpdate_;  // the pointer position when the latest update began
  Vector2Control position_;
  ButtonControl left_;
  ButtonControl right_;
  ButtonControl middle_;
  ButtonControl forward_;
  ButtonControl back_;
  Vector2Control scroll_;
};

}  // namespace engine

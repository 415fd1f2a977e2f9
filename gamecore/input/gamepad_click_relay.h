// Forwards a click to the button on its object, but only in gamepad mode.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace gamecore {

class GamepadClickRelay : public engine::Component {
 public:
  // In gamepad mode, invokes the button's click event; nothing otherwise.
  void RelayClick();

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ui::Button> button_;  // the button on the same object, found on wake
};

}  // namespace gamecore

// Tab moves the UI selection to the element below (Shift+Tab: above); an input field reached
// this way gets a click first, so it is ready for typing.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class InputFieldTabNavigator : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace gamecore

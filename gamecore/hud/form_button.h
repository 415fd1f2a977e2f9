// FormButton: the button element of the account pages: its engine button, whose click the
// pages listen to and which they hand to the default selection.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace gamecore {

class FormButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> Button;
};

}  // namespace gamecore

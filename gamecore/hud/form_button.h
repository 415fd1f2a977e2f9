// FormButton: the button element of the account pages: its engine button (click event; the
// element handed to the default selection), its label's text slots and its visual button.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "gamecore/hud/widgets/localized_text_slots.h"
#include "gamecore/widgets/stateful_button.h"

namespace gamecore {

class FormButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> Button;
  engine::Ref<LocalizedTextSlots> Labels;
  engine::Ref<StatefulButton> Visual;
};

}  // namespace gamecore

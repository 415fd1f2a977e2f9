// Makes the pad's confirm button act on the selected UI element in gamepad mode: an input field
// opens the keyboard for it, a toggle flips, a button clicks. It acts only while its own object
// is the event system's selection. For toggles and buttons it consumes the press, so the
// navigator's submit of the same press does not act a second time.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class PadConfirmActivator : public engine::Component {
 public:
  engine::Ref<engine::ui::Selectable> Target;
  engine::Ref<engine::ui::InputField> InputField;
  bool IsInputField = false;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace gamecore

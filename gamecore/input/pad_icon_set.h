// One pad prompt sprite set, for one controller family.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace gamecore {

// The 32 sprite slots in declaration order.
#define TW_PAD_ICON_SLOTS(X)                                                                         \
  X(LeftStick) X(LeftStickUp) X(LeftStickDown) X(LeftStickLeft) X(LeftStickRight) X(RightStick)     \
  X(RightStickUp) X(RightStickDown) X(RightStickLeft) X(RightStickRight) X(DPad) X(DPadUp)           \
  X(DPadDown) X(DPadLeft) X(DPadRight) X(LeftTrigger) X(RightTrigger) X(SouthButton) X(EastButton)   \
  X(WestButton) X(NorthButton) X(LeftShoulder) X(RightShoulder) X(SelectButton) X(StartButton)      \
  X(LeftStickPress) X(RightStickPress) X(AuxSprite1) X(AuxSprite2) X(Button26) X(Button27) X(Button28)

// Holds one sprite reference for each entry of the slot list. The fields are generated, so a slot
// added to the list becomes a member of the same name without a change here.
class PadIconSet : public engine::Component {
 public:
  int Family = 0;
// X(DPad), for example, becomes a sprite reference named DPad. The list itself stays defined after
// the class, so an including file can expand it with its own macro.
#define TW_PAD_ICON_FIELD(name) engine::Ref<engine::ui::Sprite> name;
  TW_PAD_ICON_SLOTS(TW_PAD_ICON_FIELD)
#undef TW_PAD_ICON_FIELD
};

}  // namespace gamecore

// The prompt-icon library: which sprite shows a pad button, key or mouse button, with one pad
// set per controller family and a per-player family table.
//
// IconForButton looks up the player's family first (missing player: std::out_of_range), then
// answers none for ids outside its table before it looks at the sets; a family without a set
// is std::out_of_range too. Sprites are returned as stored, even when missing.
#pragma once

#include <map>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "gamecore/input/input_icon_set.h"
#include "gamecore/input/input_types.h"
#include "gamecore/input/pad_icon_set.h"

namespace gamecore {

class InputIconLibrary : public engine::Component {
 public:
  static InputIconLibrary* Instance();

  std::map<InputPlayer, int> PlayerFamilies;
  std::map<int, engine::Ref<PadIconSet>> PadSets;
  engine::Ref<InputIconSet> KeySet;

  engine::ui::Sprite* IconForButton(InputPlayer player, int button) const;
  engine::ui::Sprite* IconForControlIndex(int key) const;
  engine::ui::Sprite* IconForMouseButton(int id) const;
  engine::ui::Sprite* KeyExtraSprite1() const;
  engine::ui::Sprite* KeyExtraSprite2() const;
  engine::ui::Sprite* KeySpriteForKey(int key) const;
  engine::ui::Sprite* KeySpriteForText(const std::optional<std::string>& text) const;

  // One accessor per pad slot, by family.
#define TW_PAD_ICON_ACCESSOR(name) engine::ui::Sprite* name(int family) const { return Set(family).name.Get(); }
  TW_PAD_ICON_ACCESSOR(LeftStick) TW_PAD_ICON_ACCESSOR(LeftStickUp) TW_PAD_ICON_ACCESSOR(LeftStickDown)
  TW_PAD_ICON_ACCESSOR(LeftStickLeft) TW_PAD_ICON_ACCESSOR(LeftStickRight) TW_PAD_ICON_ACCESSOR(RightStick)
  TW_PAD_ICON_ACCESSOR(RightStickUp) TW_PAD_ICON_ACCESSOR(RightStickDown) TW_PAD_ICON_ACCESSOR(RightStickLeft)
  TW_PAD_ICON_ACCESSOR(RightStickRight) TW_PAD_ICON_ACCESSOR(DPad) TW_PAD_ICON_ACCESSOR(DPadUp)
  TW_PAD_ICON_ACCESSOR(DPadDown) TW_PAD_ICON_ACCESSOR(DPadLeft) TW_PAD_ICON_ACCESSOR(DPadRight)
  TW_PAD_ICON_ACCESSOR(AuxSprite1) TW_PAD_ICON_ACCESSOR(AuxSprite2) TW_PAD_ICON_ACCESSOR(LeftTrigger)
  TW_PAD_ICON_ACCESSOR(RightTrigger) TW_PAD_ICON_ACCESSOR(SouthButton) TW_PAD_ICON_ACCESSOR(EastButton)
  TW_PAD_ICON_ACCESSOR(WestButton) TW_PAD_ICON_ACCESSOR(NorthButton) TW_PAD_ICON_ACCESSOR(LeftShoulder)
  TW_PAD_ICON_ACCESSOR(RightShoulder) TW_PAD_ICON_ACCESSOR(SelectButton) TW_PAD_ICON_ACCESSOR(StartButton)
  TW_PAD_ICON_ACCESSOR(LeftStickPress) TW_PAD_ICON_ACCESSOR(RightStickPress) TW_PAD_ICON_ACCESSOR(Button26)
  TW_PAD_ICON_ACCESSOR(Button27) TW_PAD_ICON_ACCESSOR(Button28)
#undef TW_PAD_ICON_ACCESSOR

  static void Reset();

 protected:
  void Awake() override;

 private:
  const PadIconSet& Set(int family) const;
  const InputIconSet& Keys() const;
};

}  // namespace gamecore

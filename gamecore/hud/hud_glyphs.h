// HudGlyphs: the prompt-glyph sources the level HUD's components share: the gamepad
// presentation flag, a pad button's glyph for player 0, a key's glyph, and the key a rebindable
// action shows (the first key of its binding, else the second, else none).
#pragma once

#include "engine/ui/sprite.h"
#include "gamecore/input/input_types.h"
#include "gamecore/interaction/key_bindings.h"

namespace gamecore {

class HudGlyphs {
 public:
  static bool IsGamepad();
  // None without an icon library.
  static engine::ui::Sprite* Pad(LogicalButton button);
  static engine::ui::Sprite* Key(InputKey key);
  static InputKey KeyOf(KeyBinding binding);
  static engine::ui::Sprite* BindingKey(KeyBinding binding) { return Key(KeyOf(binding)); }
};

}  // namespace gamecore

// HudGlyphs: glyph lookups through the icon library and the current key bindings.
#include "gamecore/hud/hud_glyphs.h"

#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_key_helpers.h"
#include "gamecore/input/input_mode.h"

namespace gamecore {

// Resolves glyph sprites in up to two steps: KeyOf turns an action into its currently bound key,
// and Pad and Key turn a button or key into an icon of the shared library, or null while there is
// no library.
bool HudGlyphs::IsGamepad() { return InputMode::IsGamepadMode(); }

engine::ui::Sprite* HudGlyphs::Pad(LogicalButton button) {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  return icons != nullptr ? icons->IconForButton(InputPlayer::First, static_cast<int>(button)) : nullptr;
}

engine::ui::Sprite* HudGlyphs::Key(InputKey key) {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  return icons != nullptr ? icons->IconForControlIndex(static_cast<int>(key)) : nullptr;
}

InputKey HudGlyphs::KeyOf(KeyBinding binding) {
  const KeyPair& keys = KeyBindings::Current(binding);
  // A binding holds several keys but one is returned; the span views them without copying.
  return InputKeyHelpers::FirstKeyOfBinding(std::span<const InputKey>(keys.data(), keys.size()));
}

}  // namespace gamecore

// Keyboard-and-mouse prompt lookups.
#include "gamecore/input/input_icon_set.h"

namespace gamecore {

// Finds a key's sprite by walking the entries in order, by id or by layout text, so an earlier
// entry hides a later duplicate.
engine::ui::Sprite* InputIconSet::SpriteForKey(int key) const {
  for (const InputIconEntry& entry : Entries) {
    if (entry.Key == key) return entry.Sprite.Get();
  }
  return nullptr;
}

engine::ui::Sprite* InputIconSet::SpriteForText(const std::optional<std::string>& text) const {
  for (const InputIconEntry& entry : Entries) {
    if (entry.Text == text) return entry.Sprite.Get();
  }
  return nullptr;
}

}  // namespace gamecore

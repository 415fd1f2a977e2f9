// The keyboard-and-mouse prompt set: key entries by layout text and key id, mouse buttons
// and a fallback.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "gamecore/input/input_types.h"

namespace gamecore {

struct InputIconEntry {
  // The name a keyboard layout shows on the key; nullopt: absent.
  std::optional<std::string> Text;
  int Key = 0;
  engine::Ref<engine::ui::Sprite> Sprite;
};

class InputIconSet : public engine::Component {
 public:
  std::vector<InputIconEntry> Entries;
  engine::Ref<engine::ui::Sprite> MouseLeft;
  engine::Ref<engine::ui::Sprite> MouseRight;
  engine::Ref<engine::ui::Sprite> MouseMiddle;
  engine::Ref<engine::ui::Sprite> ExtraSprite1;
  engine::Ref<engine::ui::Sprite> ExtraSprite2;
  engine::Ref<engine::ui::Sprite> Fallback;

  // The sprite of the first entry with this key id; none when none matches.
  engine::ui::Sprite* SpriteForKey(int key) const;
  // The sprite of the first entry whose text equals text exactly (two absent texts are equal);
  // the first match decides even when its sprite is missing.
  engine::ui::Sprite* SpriteForText(const std::optional<std::string>& text) const;
};

}  // namespace gamecore

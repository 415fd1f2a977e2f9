// The prompt-icon library.
#include "gamecore/input/input_icon_library.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/input/keyboard.h"

namespace gamecore {

// Finds the sprites for on-screen prompts in icon sets on the library's own object and below it.
// Awake registers the instance and fills the tables, so it must run before the lookups. Pad
// lookups go from player to family to that family's set; key and mouse lookups use the single key
// set. A set that is gone raises MissingReferenceError, while an empty sprite slot simply comes
// back as null.
InputIconLibrary* InputIconLibrary::Instance() { return engine::SceneInstance<InputIconLibrary>::Get(); }
void InputIconLibrary::Reset() { engine::SceneInstance<InputIconLibrary>::Reset(); }

void InputIconLibrary::Awake() {
  engine::SceneInstance<InputIconLibrary>::Claim(this);
  // No other player gets an entry here; one must be written to PlayerFamilies before IconForButton
  // is asked for that player.
  PlayerFamilies[InputPlayer::First] = 1;
  for (PadIconSet* set : GetGameObject().GetComponentsInChildren<PadIconSet>()) {
    // emplace keeps the first set and reports the clash, so a second set for the same family stops
    // the wake with an exception instead of silently replacing it.
    if (!PadSets.emplace(set->Family, set).second) {
      throw std::invalid_argument("two pad icon sets for family " + std::to_string(set->Family));
    }
  }
  KeySet = GetGameObject().GetComponent<InputIconSet>();
}

// Tells two failures apart: an unregistered family throws std::out_of_range from at, a registered
// set that has since been destroyed throws MissingReferenceError.
const PadIconSet& InputIconLibrary::Set(int family) const {
  const PadIconSet* set = PadSets.at(family).Get();
  if (set == nullptr) throw engine::MissingReferenceError("the pad icon set is gone");
  return *set;
}

const InputIconSet& InputIconLibrary::Keys() const {
  const InputIconSet* set = KeySet.Get();
  if (set == nullptr) throw engine::MissingReferenceError("the library has no key icon set");
  return *set;
}

// The id selects a member pointer, which is then applied to the family's set, so one table serves
// all families. For a player of family 1, id 20 reads DPadDown from PadSets.at(1).
engine::ui::Sprite* InputIconLibrary::IconForButton(InputPlayer player, int button) const {
  const int family = PlayerFamilies.at(player);
  using S = engine::Ref<engine::ui::Sprite> PadIconSet::*;
  S field = nullptr;
  switch (button) {
    case 1: field = &PadIconSet::SouthButton; break;
    case 2: field = &PadIconSet::EastButton; break;
    case 3: field = &PadIconSet::WestButton; break;
    case 4: field = &PadIconSet::NorthButton; break;
    case 5: field = &PadIconSet::LeftShoulder; break;
    case 6: field = &PadIconSet::RightShoulder; break;
    case 7: field = &PadIconSet::LeftTrigger; break;
    case 8: field = &PadIconSet::RightTrigger; break;
    case 9: field = &PadIconSet::LeftStickPress; break;
    case 10: field = &PadIconSet::RightStickPress; break;
    case 11: field = &PadIconSet::LeftStickUp; break;
    case 12: field = &PadIconSet::LeftStickDown; break;
    case 13: field = &PadIconSet::LeftStickLeft; break;
    case 14: field = &PadIconSet::LeftStickRight; break;
    case 15: field = &PadIconSet::RightStickUp; break;
    case 16: field = &PadIconSet::RightStickDown; break;
    case 17: field = &PadIconSet::RightStickLeft; break;
    case 18: field = &PadIconSet::RightStickRight; break;
    case 19: field = &PadIconSet::DPadUp; break;
    case 20: field = &PadIconSet::DPadDown; break;
    case 21: field = &PadIconSet::DPadLeft; break;
    case 22: field = &PadIconSet::DPadRight; break;
    case 23: field = &PadIconSet::SelectButton; break;
    case 24: field = &PadIconSet::StartButton; break;
    case 26: field = &PadIconSet::Button26; break;
    case 27: field = &PadIconSet::Button27; break;
    case 28: field = &PadIconSet::Button28; break;
    // Id 25 has no slot, so like 0 or 29 it gives null.
    default: return nullptr;
  }
  return (Set(family).*field).Get();
}

// The label is tried before the key id because it follows the keyboard layout: on a French layout
// the key in the Q position shows A and should get the icon for A.
engine::ui::Sprite* InputIconLibrary::IconForControlIndex(int key) const {
  // Outside the try block, so a missing key set still reaches the caller as an exception.
  const InputIconSet& keys = Keys();
  engine::ui::Sprite* byText = nullptr;
  try {
    engine::Keyboard* keyboard = engine::Keyboard::Current();
    if (keyboard == nullptr) throw engine::MissingReferenceError("no keyboard");
    const std::string name = (*keyboard)[static_cast<engine::Key>(key)].DisplayName();
    byText = keys.SpriteForText(name);
  } catch (const engine::MissingReferenceError&) {
    // Having no keyboard is not an error here; the lookup goes on by key id.
    byText = nullptr;
  } catch (const std::out_of_range&) {
    byText = nullptr;
  }
  if (byText != nullptr) return byText;
  if (engine::ui::Sprite* byKey = keys.SpriteForKey(key)) return byKey;
  return keys.Fallback.Get();
}

engine::ui::Sprite* InputIconLibrary::IconForMouseButton(int id) const {
  const InputIconSet& keys = Keys();
  switch (id) {
    case 0: return keys.MouseLeft.Get();
    case 1: return keys.MouseRight.Get();
    case 2: return keys.MouseMiddle.Get();
    default: return keys.Fallback.Get();
  }
}

engine::ui::Sprite* InputIconLibrary::KeyExtraSprite1() const { return Keys().ExtraSprite1.Get(); }
engine::ui::Sprite* InputIconLibrary::KeyExtraSprite2() const { return Keys().ExtraSprite2.Get(); }
// Unlike IconForControlIndex, this and the text lookup return null without a match and do not use
// the fallback.
engine::ui::Sprite* InputIconLibrary::KeySpriteForKey(int key) const { return Keys().SpriteForKey(key); }
engine::ui::Sprite* InputIconLibrary::KeySpriteForText(const std::optional<std::string>& text) const {
  return Keys().SpriteForText(text);
}

}  // namespace gamecore

// A screen's texts and prompts by position or by name.
#include "gamecore/hud/widgets/localized_text_slots.h"

#include "engine/core/game_object.h"

namespace gamecore {

// Hands its two arrays to a prompt group and a text list added to the same object, then answers
// lookups and key changes from those arrays itself. The arrays are shared, not copied: a changed
// element is seen on both sides, but assigning another array to Strings or Prompts after wake
// leaves the added component on the old one.
void LocalizedTextSlots::Awake() {
  // Each is enabled as it is added, before it holds its array.
  InputPromptGroup* group = GetGameObject().AddComponent<InputPromptGroup>();
  PromptGroup = group;
  if (group != nullptr) group->Entries = Prompts;
  LocalizedTextList* list = GetGameObject().AddComponent<LocalizedTextList>();
  StringList = list;
  if (list != nullptr) list->Strings = Strings;
}

bool LocalizedTextSlots::SetFirstKey(const std::string& key) { return SetKeyAt(0, key); }

// A missing name sets the first unnamed element, while an empty name needs an element whose name
// is empty.
bool LocalizedTextSlots::SetKeyByName(const OptionalName& name, const std::string& key) {
  std::shared_ptr<LocalizedString> element;
  if (!TryFindByName(Strings, name, element)) return false;
  element->Set(key);
  return true;
}

// With three strings, index 2 sets the last one, while 3 and -1 answer false.
bool LocalizedTextSlots::SetKeyAt(int index, const std::string& key) {
  std::shared_ptr<LocalizedString> element;
  if (!TryGetAt(Strings, index, element)) return false;
  element->Set(key);
  return true;
}

// Whatever element held is released first, so a failed search hands back an empty pointer.
bool LocalizedTextSlots::TryFindString(const OptionalName& name, std::shared_ptr<LocalizedString>& element) const {
  return TryFindByName(Strings, name, element);
}

bool LocalizedTextSlots::TryGetString(int index, std::shared_ptr<LocalizedString>& element) const {
  return TryGetAt(Strings, index, element);
}

bool LocalizedTextSlots::TryFindPrompt(const OptionalName& name, std::shared_ptr<InputPromptEntry>& entry) const {
  return TryFindByName(Prompts, name, entry);
}

bool LocalizedTextSlots::TryGetPrompt(int index, std::shared_ptr<InputPromptEntry>& entry) const {
  return TryGetAt(Prompts, index, entry);
}

}  // namespace gamecore

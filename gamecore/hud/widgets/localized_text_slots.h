// A screen's texts and prompts by position or by name: one array of LocalizedString and one of
// InputPromptEntry, kept refreshed by a LocalizedTextList and an InputPromptGroup it adds to
// its own object when it wakes.
//
// The added components are enabled before they get their arrays: the texts first show at the
// list's start, the prompts from the first refresh after that (a screen's Refresh or setter,
// the next ControlsSettingsPanel::ControlsChanged, the next enable).
//
// Lookups and set-key operations answer false and change nothing on a missing array, a
// missing element, a name that matches nothing or an index out of range. Names compare
// exactly (case-sensitive); the first match wins.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/hud/widgets/input_prompt_entry.h"
#include "gamecore/hud/widgets/input_prompt_group.h"
#include "gamecore/hud/widgets/localized_string.h"
#include "gamecore/hud/widgets/localized_text_list.h"
#include "gamecore/hud/widgets/named_entry.h"

namespace gamecore {

class LocalizedTextSlots : public engine::Component {
 public:
  using OptionalName = std::optional<std::string>;

  // Set in the scene.
  std::shared_ptr<LocalizedStringArray> Strings;
  std::shared_ptr<InputPromptArray> Prompts;
  // Added on wake; they hold the same array objects.
  engine::Ref<LocalizedTextList> StringList;
  engine::Ref<InputPromptGroup> PromptGroup;

  // Setting a key means LocalizedString::Set with that key alone (which also refreshes).
  bool SetFirstKey(const std::string& key);
  bool SetKeyByName(const OptionalName& name, const std::string& key);
  bool SetKeyAt(int index, const std::string& key);

  bool TryFindString(const OptionalName& name, std::shared_ptr<LocalizedString>& element) const;
  bool TryGetString(int index, std::shared_ptr<LocalizedString>& element) const;
  bool TryFindPrompt(const OptionalName& name, std::shared_ptr<InputPromptEntry>& entry) const;
  bool TryGetPrompt(int index, std::shared_ptr<InputPromptEntry>& entry) const;

  // The element at index; false for a missing sequence, an index out of range or a missing
  // element (found is then empty).
  template <std::derived_from<NamedEntry> T>
  static bool TryGetAt(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& sequence, int index,
                       std::shared_ptr<T>& found) {
    found.reset();
    if (!sequence || index < 0 || static_cast<std::size_t>(index) >= sequence->size()) return false;
    found = (*sequence)[static_cast<std::size_t>(index)];
    return found != nullptr;
  }

  // The first element whose name equals name; a missing name equals only a missing name.
  template <std::derived_from<NamedEntry> T>
  static bool TryFindByName(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& sequence,
                            const OptionalName& name, std::shared_ptr<T>& found) {
    found.reset();
    if (!sequence) return false;
    for (const auto& element : *sequence) {
      if (element && static_cast<const NamedEntry&>(*element).GetName() == name) {
        found = element;
        return true;
      }
    }
    return false;
  }

 protected:
  void Awake() override;
};

}  // namespace gamecore

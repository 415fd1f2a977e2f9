// The default selection list.
#include "gamecore/platform/default_selection_set.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "gamecore/input/ui_selection.h"

namespace gamecore {

// Keeps a list of selectables without repeats and moves the UI selection to the first usable one.
// AddRange feeds Add, which creates the list on first use, and the selecting walk passes over null
// and inactive elements in list order.
bool DefaultSelectionSet::SelectFirstActive(const Sequence* sequence) {
  if (sequence == nullptr) return false;
  for (const auto& element : *sequence) {
    engine::ui::Selectable* selectable = element.Get();
    if (selectable == nullptr || !selectable->GetGameObject().ActiveInHierarchy()) continue;
    UISelection::Select(selectable, true);
    return true;
  }
  return false;
}

void DefaultSelectionSet::Add(engine::ui::Selectable* selectable) {
  if (!Items) Items.emplace();
  const engine::Ref<engine::ui::Selectable> ref(selectable);
  // Elements are compared by reference id, so adding the same selectable twice keeps its first
  // position.
  const bool listed = std::any_of(Items->begin(), Items->end(), [&](const auto& item) { return item.Id() == ref.Id(); });
  if (!listed) Items->push_back(ref);
}

void DefaultSelectionSet::AddRange(const Sequence* sequence) {
  if (sequence == nullptr) return;
  for (const auto& element : *sequence) Add(element.Get());
}

}  // namespace gamecore

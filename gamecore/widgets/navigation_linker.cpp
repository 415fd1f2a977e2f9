// The vertical links.
#include "gamecore/widgets/navigation_linker.h"

#include "engine/core/game_object.h"

namespace gamecore {
namespace {
// Joins the usable elements of a list into a ring of up and down links, where usable means
// present, active in the hierarchy and interactable. The links are a snapshot: when an element's
// state changes, they stay as they are until the list is linked again.
bool Usable(const engine::ui::Selectable* s) {
  return s != nullptr && s->GetGameObject().ActiveInHierarchy() && s->Interactable();
}
}  // namespace

std::int32_t NavigationLinker::LinkVertical(const std::vector<engine::Ref<engine::ui::Selectable>>& list) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    engine::ui::Selectable* element = list[i].Get();
    if (!Usable(element)) continue;
    // Starts as the element itself, so a lone usable element links to itself.
    engine::ui::Selectable* previous = element;
    for (std::size_t k = 1; k < n; ++k) {
      // Adding n first keeps the unsigned index from going below zero: n = 4, i = 0, k = 1 gives
      // 3.
      engine::ui::Selectable* candidate = list[(i + n - k) % n].Get();
      if (Usable(candidate)) {
        previous = candidate;
        break;
      }
    }
    engine::ui::Selectable* next = element;
    for (std::size_t k = 1; k < n; ++k) {
      engine::ui::Selectable* candidate = list[(i + k) % n].Get();
      if (Usable(candidate)) {
        next = candidate;
        break;
      }
    }
    engine::ui::Navigation navigation = element->GetNavigation();
    navigation.mode = engine::ui::Navigation::Mode::Explicit;
    navigation.selectOnUp = previous;
    navigation.selectOnDown = next;
    element->SetNavigation(navigation);
  }
  return static_cast<std::int32_t>(n);
}

}  // namespace gamecore

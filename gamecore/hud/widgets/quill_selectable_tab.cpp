// QuillSelectableTab: keeping the engine button usable.
#include "gamecore/hud/widgets/quill_selectable_tab.h"

#include "engine/core/game_object.h"

namespace gamecore {

// Sets the flag before the lookup, so an object with no button is searched once and a button added
// later goes unseen; SetInteractable uses the result to keep the engine button interactable.
void QuillSelectableTab::EnsureButton() {
  if (buttonCached) return;
  buttonCached = true;
  cachedButton = GetGameObject().GetComponent<engine::ui::Button>();
}

void QuillSelectableTab::Deselect() {
  StatefulButton::Deselect();
  EnsureButton();
}

void QuillSelectableTab::SetInteractable(bool value) {
  StatefulButton::SetInteractable(value);
  EnsureButton();
  // Has to follow the base call, so that true is the last value written here.
  if (engine::ui::Button* button = cachedButton.Get()) button->SetInteractable(true);
}

}  // namespace gamecore

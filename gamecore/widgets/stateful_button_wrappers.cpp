// The badge of the plain badge variant.
#include "gamecore/widgets/stateful_button_wrappers.h"

namespace gamecore {

// Ties a badge to the button's mark: ShowBadge sets the mark, object and text together, and
// HideBadge undoes all three. The wake step hides the badge but does not touch the mark.
void StatefulButtonWrappers::Deselect() {
  StatefulButton::Deselect();
  if (engine::GameObject* badge = BadgeObject.Get()) badge->SetActive(false);
  if (engine::ui::Text* text = BadgeText.Get()) text->SetText("");
}

void StatefulButtonWrappers::HideBadge() {
  SetMarked(false);
  if (engine::GameObject* badge = BadgeObject.Get()) badge->SetActive(false);
  if (engine::ui::Text* text = BadgeText.Get()) text->SetText("");
}

// Needs both badge references set, unlike HideBadge, which skips a missing one.
void StatefulButtonWrappers::ShowBadge(const std::string& text) {
  SetMarked(true);
  BadgeObject->SetActive(true);
  BadgeText->SetText(text);
}

}  // namespace gamecore

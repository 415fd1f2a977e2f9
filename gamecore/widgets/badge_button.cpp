// The badge button's badge and child reorder.
#include "gamecore/widgets/badge_button.h"

#include "engine/core/game_object.h"
#include "gamecore/widgets/widget_names.h"

namespace gamecore {

// Shows and hides the badge together with the button's mark, and can move one named child among
// its siblings. This wake step runs the base step before it clears the badge, and sets the handle
// that the reorder starts from.
void BadgeButton::Deselect() {
  StatefulButton::Deselect();
  CachedTransform = &GetGameObject();
  if (engine::GameObject* badge = BadgeObject.Get()) badge->SetActive(false);
  if (engine::ui::Text* text = BadgeText.Get()) text->SetText("");
}

void BadgeButton::HideBadge() {
  SetMarked(false);
  if (engine::GameObject* badge = BadgeObject.Get()) badge->SetActive(false);
  if (engine::ui::Text* text = BadgeText.Get()) text->SetText("");
}

// Needs both badge references set, whereas the hiding paths skip a missing one.
void BadgeButton::ShowBadge(const std::string& text) {
  SetMarked(true);
  BadgeObject->SetActive(true);
  BadgeText->SetText(text);
}

void BadgeButton::ReorderNamedChild() {
  engine::GameObject* cached = CachedTransform.Get();
  engine::Transform& own = (cached != nullptr ? *cached : GetGameObject()).GetTransform();
  for (std::size_t i = 0; i < own.ChildCount(); ++i) {
    engine::Transform& child = own.GetChild(i);
    if (child.GetGameObject().Name() == kBadgeReorderChild) {
      // A negative index counts as 0. The return follows at once because the move changes the
      // order being walked.
      child.GetGameObject().SetSiblingIndex(static_cast<std::size_t>(SiblingIndex < 0 ? 0 : SiblingIndex));
      return;
    }
  }
}

}  // namespace gamecore

// A stateful button with a badge (a small object with a text, such as a count of new items)
// that follows its mark.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/transform.h"
#include "gamecore/widgets/stateful_button.h"

namespace gamecore {

class BadgeButton : public StatefulButton {
 public:
  engine::Ref<engine::GameObject> BadgeObject;
  engine::Ref<engine::ui::Text> BadgeText;
  std::int32_t SiblingIndex = 0;
  // The button's own transform (held by its object, as handles go), set on wake.
  engine::Ref<engine::GameObject> CachedTransform;

  // Wake: the base step, then the badge starts hidden with an empty text.
  void Deselect() override;
  void HideBadge();
  void ShowBadge(const std::string& text);
  // Moves the first child named kBadgeReorderChild to SiblingIndex.
  void ReorderNamedChild();
};

}  // namespace gamecore

// A stateful button with a badge that follows its mark, without the badge button's child
// reorder.
#pragma once

#include <string>

#include "gamecore/widgets/stateful_button.h"

namespace gamecore {

class StatefulButtonWrappers : public StatefulButton {
 public:
  engine::Ref<engine::GameObject> BadgeObject;
  engine::Ref<engine::ui::Text> BadgeText;

  // Wake: the base step, then the badge starts hidden with an empty text.
  void Deselect() override;
  void HideBadge();
  void ShowBadge(const std::string& text);
};

}  // namespace gamecore

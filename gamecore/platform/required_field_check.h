// RequiredFieldCheck: a toggle that must be on (the registration page's terms), with the error
// badge that says so.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/toggle.h"
#include "gamecore/widgets/badge_button.h"

namespace gamecore {

class RequiredFieldCheck : public engine::Component {
 public:
  engine::Ref<engine::ui::Toggle> Toggle;
  engine::Ref<BadgeButton> ErrorBadge;

  // Hides the badge; true when the toggle is on, else shows the terms-required text.
  bool Check();
};

}  // namespace gamecore

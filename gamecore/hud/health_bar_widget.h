// HealthBarWidget: the bar above a creature, with its hit-point bar and its shield bar.
// Stand-in with the two bar images; the refresh comes with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class HealthBarWidget : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> bar;
  engine::Ref<engine::ui::Image> shieldBar;
};

}  // namespace gamecore

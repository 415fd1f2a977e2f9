// HealthBarWidget: the bars placed above a creature: hit points, armour and shield.
#pragma once

#include "engine/core/component.h"
#include "gamecore/hud/fill_bar.h"

namespace gamecore {

class HealthBarWidget : public engine::Component {
 public:
  engine::Ref<FillBar> hitPointBar;
  engine::Ref<FillBar> armourBar;
  engine::Ref<FillBar> shieldBar;
};

}  // namespace gamecore

// TilePowerVisuals: what a tile power shows before and after it fires, and the hover target
// whose enter and exit open and close the power's info popup. Fields only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/interaction/hover_target.h"

namespace gamecore {

class TilePowerVisuals : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> readyObjects;  // shown while the power has not fired
  std::vector<engine::Ref<engine::GameObject>> firedObjects;  // shown once it has fired
  engine::Ref<HoverTarget> hoverTarget;
};

}  // namespace gamecore

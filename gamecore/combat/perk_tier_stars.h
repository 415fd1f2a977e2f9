// PerkTierStars: the visual holder of a perk or a tile feature. Stand-in: its animators, its
// restart list, the list a restore hides and its hover target; the star tiers come with the
// combat code's own work.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "gamecore/interaction/hover_target.h"

namespace gamecore {

class PerkTierStars : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Animator>> animators;
  // Switched off and on again when the feature is switched off, restarting their effects.
  std::vector<engine::Ref<engine::GameObject>> restartObjects;
  std::vector<engine::Ref<engine::GameObject>> hiddenAfterRestore;
  engine::Ref<HoverTarget> hoverTarget;
};

}  // namespace gamecore

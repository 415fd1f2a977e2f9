// PerkTierStars: the star display next to a perk (star i shown once the tier is at least i; the
// flash objects restart when the tier rises and are hidden after a restore), and the visual
// holder its tile feature plays: the feature's animators, the objects restarted when the feature
// is switched off, and the hover target of the feature's popup. Fields only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "gamecore/interaction/hover_target.h"

namespace gamecore {

class PerkTierStars : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> starObjects;
  std::vector<engine::Ref<engine::GameObject>> flashObjects;
  std::vector<engine::Ref<engine::Animator>> animators;
  // Switched off and on again when the feature is switched off, restarting their effects.
  std::vector<engine::Ref<engine::GameObject>> restartObjects;
  engine::Ref<HoverTarget> hoverTarget;
};

}  // namespace gamecore

// SceneBehaviourEnabler: at start enables the animator of Target (the behaviour a showcase
// object keeps switched off until its scene runs).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"

namespace gamecore {

class SceneBehaviourEnabler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Animator> behaviour_;  // Target's, taken on start
};

}  // namespace gamecore

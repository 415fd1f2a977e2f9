// Creature: a creature with hit points and a model. Stand-in: the fields the trigger zone reads
// and the renderer fade hook; health bars, goals and level end come with the combat code's own
// work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class Creature : public engine::Component {
 public:
  double hitPoints = 0.0;  // current hit points
  // The object whose transform carries the creature's model; the creature's own when unset.
  engine::Ref<engine::GameObject> model;

  engine::GameObject& VisualObject() const {
    engine::GameObject* visual = model.Get();
    return visual != nullptr ? *visual : GetGameObject();
  }

  // Raises the fade level of the creature's renderers.
  virtual void SetRendererLevel(float /*level*/) {}
};

}  // namespace gamecore

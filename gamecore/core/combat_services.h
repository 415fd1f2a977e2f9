// What the game core uses of combat and buildings, as the core sees it: the creature a trigger
// zone fades. A minimal stand-in until the combat code provides it.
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

  // Raises the fade level of the creature's renderers; the stand-in keeps the last level.
  virtual void SetRendererLevel(float level) { rendererLevel = level; }
  float rendererLevel = 0.0f;
};

}  // namespace gamecore

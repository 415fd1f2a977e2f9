// SceneAnimatorBoolSetter: at start sets one bool parameter of Target's animator, once.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"

namespace gamecore {

class SceneAnimatorBoolSetter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  std::string ParameterName;
  bool Value = false;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Animator> animator_;  // Target's, taken on start
};

}  // namespace gamecore

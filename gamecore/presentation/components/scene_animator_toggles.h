// SceneAnimatorToggles: writes three flags into three bool parameters of its object's animator
// every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/render/animator.h"

namespace gamecore {

class SceneAnimatorToggles : public engine::Component {
 public:
  bool FlagA = false;
  bool FlagB = false;
  bool FlagC = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> animator_;  // its own object's, taken on wake
};

}  // namespace gamecore

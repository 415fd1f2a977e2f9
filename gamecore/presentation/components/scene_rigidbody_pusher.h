// SceneRigidbodyPusher: in each physics step pushes its rigid body along +z while it is below
// height 2.5 and along -z while it is above 8.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace gamecore {

class SceneRigidbodyPusher : public engine::Component, public engine::PhysicsStepReceiver {
 public:
  static constexpr float kLowHeight = 2.5f;
  static constexpr float kHighHeight = 8.0f;
  static constexpr float kForcePerSecond = 200.0f;

  void OnPhysicsStep() override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Rigidbody> body_;  // its own object's, taken on wake
};

}  // namespace gamecore

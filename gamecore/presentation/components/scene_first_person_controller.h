// SceneFirstPersonController: a walking first-person body for showcase scenes. It adds its own
// character controller, carries the main camera 2 units up as its child, turns with the look
// axes (per frame, not per second), speeds up while Left Shift is held and jumps on the jump
// button.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/physics/character_controller.h"

namespace gamecore {

class SceneFirstPersonController : public engine::Component {
 public:
  engine::Ref<engine::CharacterController> controller;  // set on start
  engine::Ref<engine::GameObject> cameraObject;           // the main camera's, set on start
  float Forward = 0.0f;
  float Strafe = 0.0f;
  float JumpTimer = 0.0f;
  float Pitch = 0.0f;
  engine::Vector3 move;
  float SpeedFactor = 1.0f;
  float WalkSpeed = 10.0f;
  float MaxSpeedFactor = 2.0f;
  float JumpTime = 0.25f;
  float JumpStrength = 8.0f;
  float FallSpeed = 6.0f;
  float LookSensitivity = 6.0f;

  static constexpr float kMinPitch = -85.0f;
  static constexpr float kMaxPitch = 89.0f;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace gamecore

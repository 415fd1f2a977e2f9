// SceneCharacterWalker: a first-person walker with gravity, jumping and sprint for showcase
// scenes; it reads input only while the pointer is inside the window.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/physics/character_controller.h"

namespace gamecore {

class SceneCharacterWalker : public engine::Component {
 public:
  engine::Ref<engine::CharacterController> controller;  // set on start
  engine::Ref<engine::GameObject> cameraObject;           // the main camera's, set on start
  float StrafeAxis = 0.0f;
  float ForwardAxis = 0.0f;
  float LookX = 0.0f;
  float LookY = 0.0f;
  float YawSign = 1.0f;
  float PitchSign = -1.0f;
  float Pitch = 0.0f;
  bool grounded = false;
  engine::Vector3 velocity;
  float SprintFactor = 1.0f;
  float MaxSprintFactor = 2.0f;
  float AirFactor = 1.5f;
  float JumpSpeed = 10.0f;
  float Gravity = 20.0f;
  float Height = 1.8f;
  float EyeHeight = 1.7f;  // kept with the scene data; nothing reads it
  float MoveSpeed = 15.0f;
  float LookSensitivity = 2.0f;
  float LookScale = 1.0f;

  static constexpr float kPitchLimit = 85.0f;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace gamecore

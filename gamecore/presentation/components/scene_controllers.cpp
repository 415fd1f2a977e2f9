// The two first-person controllers of the showcase scenes.
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/cursor.h"
#include "engine/input/legacy_input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "gamecore/presentation/components/scene_character_walker.h"
#include "gamecore/presentation/components/scene_first_person_controller.h"

namespace gamecore {

using engine::LegacyInput;
using engine::Time;
using engine::Vector3;

namespace {

// Takes the main camera under body at the height above it, with no rotation of its own when
// asked; the camera's object, or none when there is no main camera.
engine::GameObject* CarryMainCamera(engine::Component& body, float height, bool levelCamera) {
  // The world pose is written before the camera is parented, so the height counts from the body's
  // current position. The level rotation is likewise a world one, whichever way the body faces.
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return nullptr;
  engine::Transform& cameraTransform = camera->GetTransform();
  cameraTransform.SetPosition(body.GetTransform().Position() + Vector3(0.0f, height, 0.0f));
  if (levelCamera) cameraTransform.SetRotation(engine::Quaternion::Identity());
  cameraTransform.SetParent(&body.GetTransform(), true);
  return &camera->GetGameObject();
}

void LockCursor() {
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  engine::Cursor::SetVisible(false);
}

// Replaces the camera's whole local rotation, so yaw can come only from the body turning above it.
// Without a camera it does nothing, and walking still works.
void SetCameraPitch(const engine::Ref<engine::GameObject>& cameraObject, float pitch) {
  if (engine::GameObject* camera = cameraObject.Get()) {
    camera->GetTransform().SetLocalRotation(engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
  }
}

}  // namespace

void SceneFirstPersonController::Start() {
  engine::CharacterController* body = GetGameObject().AddComponent<engine::CharacterController>();
  body->height = 2.0f;
  // Half the height of 2, so the shape spans 0 to 2 above the object's origin, which therefore
  // sits at the feet.
  body->center = {0.0f, 1.0f, 0.0f};
  body->stepOffset = 0.8f;
  controller = body;
  cameraObject = CarryMainCamera(*this, 2.0f, false);
  LockCursor();
}

void SceneFirstPersonController::Update() {
  const float dt = Time::DeltaTime();
  Forward = LegacyInput::GetAxis(LegacyInput::kVerticalAxis);
  Strafe = LegacyInput::GetAxis(LegacyInput::kHorizontalAxis);
  if (LegacyInput::GetKey(engine::Key::LeftShift)) {
    // The limit is tested before the step is added, so the factor can end up to one step past it:
    // at dt 0.02 a step is 0.1.
    if (SpeedFactor < MaxSpeedFactor) SpeedFactor += 5.0f * dt;
  } else if (SpeedFactor > 1.0f) {
    SpeedFactor -= 5.0f * dt;
  }
  engine::CharacterController* body = controller.Get();
  if (LegacyInput::GetButtonDown(LegacyInput::kJumpButton) && body != nullptr && body->IsGrounded()) {
    // Only arms the timer; the rise itself begins further down in this same update.
    JumpTimer = JumpTime;
  }
  engine::Transform& transform = GetTransform();
  transform.Rotate(Vector3::Up(), LegacyInput::GetAxis(LegacyInput::kMouseXAxis) * LookSensitivity,
                   engine::Space::Self);
  // Rebuilt from the facing just turned, so no vertical speed carries over between frames and
  // falling has a constant speed.
  move = (transform.Forward() * Forward + transform.Right() * Strafe) * (WalkSpeed * SpeedFactor);
  if (JumpTimer > 0.0f) {
    JumpTimer -= dt;
    // The rise fades in a straight line with the time left: 0.5 s left and a dt of 0.1 give 0.4 x
    // JumpStrength. FallSpeed is not applied until the timer runs out.
    move.y = JumpTimer * JumpStrength + move.y;
  } else {
    move.y -= FallSpeed;
  }
  if (body != nullptr) body->Move(move * dt);
  Pitch = engine::Mathf::Clamp(Pitch - LegacyInput::GetAxis(LegacyInput::kMouseYAxis) * LookSensitivity, kMinPitch,
                               kMaxPitch);
  SetCameraPitch(cameraObject, Pitch);
}

void SceneCharacterWalker::Start() {
  engine::CharacterController* body = GetGameObject().AddComponent<engine::CharacterController>();
  body->height = Height;
  body->center = {0.0f, Height * 0.5f, 0.0f};
  controller = body;
  cameraObject = CarryMainCamera(*this, Height, true);
  LockCursor();
}

void SceneCharacterWalker::Update() {
  // Leaving here skips gravity as well as input, so the walker hangs in place if this happens in
  // mid-air.
  if (!LegacyInput::MousePresent()) return;
  engine::CharacterController* body = controller.Get();
  if (body == nullptr) return;
  const float dt = Time::DeltaTime();
  grounded = body->IsGrounded();
  StrafeAxis = LegacyInput::GetAxis(LegacyInput::kHorizontalAxis);
  ForwardAxis = LegacyInput::GetAxis(LegacyInput::kVerticalAxis);
  LookX = LegacyInput::GetAxis(LegacyInput::kMouseXAxis);
  LookY = LegacyInput::GetAxis(LegacyInput::kMouseYAxis);
  engine::Transform& transform = GetTransform();
  transform.Rotate(Vector3::Up(), LookX * LookSensitivity * LookScale * YawSign, engine::Space::Self);
  Vector3 step = (transform.Right() * StrafeAxis + transform.Forward() * ForwardAxis) * MoveSpeed;
  // The sprint factor changes only on the ground, so a jump keeps the factor it started with.
  if (grounded) {
    if (LegacyInput::GetKey(engine::Key::LeftShift)) {
      if (SprintFactor < MaxSprintFactor) SprintFactor += 10.0f * dt;
    } else if (SprintFactor > 1.0f) {
      SprintFactor -= 10.0f * dt;
    }
    // Resetting to -1 stops gravity from building up while standing and keeps the body pressed
    // down. With the defaults a jump starts at 10, loses 20 per second and peaks after about 0.5
    // s, near 2.5 units up.
    velocity.y = LegacyInput::GetKeyDown(engine::Key::Space) ? JumpSpeed : -1.0f;
  } else {
    step *= AirFactor;
  }
  velocity.y -= Gravity * dt;
  // Sprint scales only this walking move; the vertical one is made separately, so sprinting never
  // changes jump height or fall speed.
  body->Move(step * (SprintFactor * dt));
  body->Move(velocity * dt);
  Pitch = engine::Mathf::Clamp(Pitch + LookY * LookSensitivity * LookScale * PitchSign, -kPitchLimit, kPitchLimit);
  SetCameraPitch(cameraObject, Pitch);
}

}  // namespace gamecore

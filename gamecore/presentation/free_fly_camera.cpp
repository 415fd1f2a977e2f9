// The dolly-out.
#include "gamecore/presentation/free_fly_camera.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "gamecore/input/input_state.h"
#include "gamecore/presentation/camera_rig.h"

namespace gamecore {

// Flips Active on F9, hands it to the rig as its suspension, and moves the rig back while it
// holds. Update toggles before it steps, so the press that starts the flight moves the rig in that
// same frame.
void FreeFlyCamera::Toggle() {
  Active = !Active;
  CameraRig* rig = CameraRig::Instance();
  if (rig == nullptr) throw engine::MissingReferenceError("FreeFlyCamera: no camera rig");
  rig->SetSuspended(Active);
}

void FreeFlyCamera::Step() {
  if (!Active) return;
  CameraRig* rig = CameraRig::Instance();
  if (rig == nullptr) throw engine::MissingReferenceError("FreeFlyCamera: no camera rig");
  // Along its own back axis: the translation in its own space.
  engine::Transform& transform = rig->RigTransform();
  // Unscaled time keeps the flight going at time scale 0; at Speed 50 a 0.02 second frame moves 1
  // unit.
  const float distance = static_cast<float>(Speed) * engine::Time::UnscaledDeltaTime();
  transform.SetPosition(transform.Position() - transform.Forward() * distance);
}

void FreeFlyCamera::Update() {
  if (InputState::WasKeyPressed(engine::Key::F9)) Toggle();
  Step();
}

}  // namespace gamecore

// The cutscene keys and the hand-over of the rig to a timeline.
#include "gamecore/presentation/cutscene_camera.h"

#include "engine/core/game_object.h"
#include "gamecore/input/input_state.h"
#include "gamecore/presentation/camera_rig.h"

namespace gamecore {
namespace {

// Turns Left Ctrl with a digit into a timeline on the camera rig. Play saves the pose before it
// enables the brain and the director; Stop disables both before it ends the focus, so neither
// still drives the rig when the pose comes back. The rig and its components are looked up on each
// call.
CameraRig& RigOrThrow() {
  CameraRig* rig = CameraRig::Instance();
  if (rig == nullptr) throw engine::MissingReferenceError("CutsceneCamera: no camera rig");
  return *rig;
}

template <class T>
T& OnRig(CameraRig& rig) {
  T* component = rig.GetComponent<T>();
  if (component == nullptr) throw engine::MissingReferenceError("CutsceneCamera: the camera rig lacks a component");
  return *component;
}

}  // namespace

void CutsceneCamera::Play(int index) {
  if (index < 0 || index >= static_cast<int>(Timelines.size())) return;
  CameraRig& rig = RigOrThrow();
  rig.SavePose();
  OnRig<engine::CameraBrain>(rig).SetEnabled(true);
  engine::PlayableDirector& director = OnRig<engine::PlayableDirector>(rig);
  director.SetEnabled(true);
  // A timeline from an earlier key may still be running, so it is stopped before the next one
  // starts.
  director.Stop();
  director.Play(Timelines[static_cast<std::size_t>(index)].Get(), director.extrapolationMode);
}

void CutsceneCamera::Stop() {
  CameraRig& rig = RigOrThrow();
  engine::PlayableDirector& director = OnRig<engine::PlayableDirector>(rig);
  director.Stop();
  director.SetEnabled(false);
  OnRig<engine::CameraBrain>(rig).SetEnabled(false);
  rig.EndFocus(false);
}

void CutsceneCamera::Update() {
  if (!InputState::IsKeyHeld(engine::Key::LeftCtrl)) return;
  for (int digit = 1; digit <= 9; ++digit) {
    // The digit keys are taken as consecutive codes: digit 3 gives Digit1 + 2 and plays index 2.
    const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + digit - 1);
    if (InputState::WasKeyPressed(key)) {
      Play(digit - 1);
      return;
    }
  }
  if (InputState::WasKeyPressed(engine::Key::Digit0)) Stop();
}

}  // namespace gamecore

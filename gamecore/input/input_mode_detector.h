// Decides the input mode from device activity once per frame, right after the InputState
// step (the game manager calls UpdateMode), and hands player 0 the first pad it sees used.
//
// UpdateMode, in order: pad pick-up; a pressed or held button of player 0's pad switches to
// gamepad mode; with nothing active, keyboard input (not into a selected text field) switches
// to pointer mode; with nothing active, a mouse button down or a wheel turn switches to
// pointer mode; mouse movement switches to pointer mode. Each rule runs every frame, so a
// later one can undo an earlier one.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class InputModeDetector : public engine::Component {
 public:
  void UpdateMode();
  // A mouse button pressed this frame, a clear wheel turn, or the movement UpdateMode saw.
  bool WasMouseUsed() const;
  // Switches to gamepad mode as soon as the gamepad pointer exists: checked at once and then
  // once per frame until it holds.
  void SetGamepadModeWhenPointerReady();

  bool IsActive() const { return active_; }
  bool MouseMoved() const { return mouseMoved_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool TrySetGamepadModeForPointer();

  bool active_ = false;
  float lastMouseX_ = 0.0f;  // screen pixels, when the detector started or last saw a move
  float lastMouseY_ = 0.0f;
  bool mouseMoved_ = false;  // whether the last UpdateMode saw the mouse move
  bool waitingForPointer_ = false;
};

}  // namespace gamecore

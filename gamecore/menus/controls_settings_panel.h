// ControlsSettingsPanel: the controls page of the settings. Stand-in with the options it holds
// as statics for the pointer and the wheel (the cursor lock mode outside gamepad mode, the
// wheel factor and the wheel unit) and the event prompt glyphs follow.
#pragma once

#include "engine/events/event.h"
#include "engine/input/cursor.h"

namespace gamecore {

class ControlsSettingsPanel {
 public:
  // Confined or None; Confined at start.
  static engine::CursorLockMode CursorLockMode();
  static void SetCursorLockMode(engine::CursorLockMode mode);
  // 1.0 at start; negative inverts the wheel.
  static float ScrollFactor();
  static void SetScrollFactor(float factor);
  // 1.0, never changed by the game.
  static float ScrollUnit();
  // Controller rumble when lives are lost; on at start.
  static bool VibrationEnabled();
  static void SetVibrationEnabled(bool on);

  // Raised after the panel redrew its binding glyphs (presentation switch, rebinding, set-up);
  // prompt glyphs refresh on it.
  static engine::Event<>& ControlsChanged();

  // A binding waits for its key: Escape then binds rather than goes back.
  static bool IsRebinding();
  static void SetRebinding(bool waiting);
  // The press-a-key overlay is up.
  static bool IsPressKeyOverlayActive();
  static void Load();
  static void HandleInput();
  // Saves the key-bindings document and mirrors it to the cloud.
  static void CommitBindings();
  static void SaveBindings();
  static void RefreshRows();

  static void Reset();
};

}  // namespace gamecore

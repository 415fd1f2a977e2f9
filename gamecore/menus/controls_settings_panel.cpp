// The controls options held as statics.
#include "gamecore/menus/controls_settings_panel.h"

#include "gamecore/foundation/settings_file.h"

namespace gamecore {
namespace {

// One static block holds the options behind the static getters and setters, so they need no panel
// object and last until Reset. Setters only store; listeners hear of a change when RefreshRows
// raises the event. Key bindings are kept in the settings file instead, and both save methods end
// in CommitBindings.
struct ControlsOptions {
  engine::CursorLockMode cursorLockMode = engine::CursorLockMode::Confined;
  float scrollFactor = 1.0f;
  float scrollUnit = 1.0f;
  bool vibration = true;
  bool rebinding = false;
};

ControlsOptions& O() {
  static ControlsOptions options;
  return options;
}

}  // namespace

engine::CursorLockMode ControlsSettingsPanel::CursorLockMode() { return O().cursorLockMode; }
void ControlsSettingsPanel::SetCursorLockMode(engine::CursorLockMode mode) { O().cursorLockMode = mode; }
float ControlsSettingsPanel::ScrollFactor() { return O().scrollFactor; }
void ControlsSettingsPanel::SetScrollFactor(float factor) { O().scrollFactor = factor; }
float ControlsSettingsPanel::ScrollUnit() { return O().scrollUnit; }
bool ControlsSettingsPanel::VibrationEnabled() { return O().vibration; }
void ControlsSettingsPanel::SetVibrationEnabled(bool on) { O().vibration = on; }

bool ControlsSettingsPanel::IsRebinding() { return O().rebinding; }
void ControlsSettingsPanel::SetRebinding(bool waiting) { O().rebinding = waiting; }
// Reads the same flag as IsRebinding, so the two answers cannot differ.
bool ControlsSettingsPanel::IsPressKeyOverlayActive() { return O().rebinding; }
void ControlsSettingsPanel::Load() {}
void ControlsSettingsPanel::HandleInput() {}
void ControlsSettingsPanel::SaveBindings() { CommitBindings(); }
void ControlsSettingsPanel::RefreshRows() { ControlsChanged().Raise(); }

void ControlsSettingsPanel::CommitBindings() {
  SettingsFile* store = SettingsFile::Instance();
  // Without a settings file the commit is dropped silently.
  if (store == nullptr) return;
  // The document is saved before it is mirrored.
  store->Bindings.Save();
  store->MirrorBindings();
}

engine::Event<>& ControlsSettingsPanel::ControlsChanged() {
  static engine::Event<> event("ControlsSettingsPanel::ControlsChanged");
  return event;
}

void ControlsSettingsPanel::Reset() {
  O() = ControlsOptions{};
  // Listeners are dropped along with the options, so they must subscribe again after a Reset.
  ControlsChanged().RemoveAllListeners();
}

}  // namespace gamecore

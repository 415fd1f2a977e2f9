// The general options held as statics.
#include "gamecore/menus/general_settings_panel.h"

namespace gamecore {
namespace {

float& Scale() {
  static float scale = 1.0f;
  return scale;
}

bool& PauseOption() {
  static bool on = true;
  return on;
}

bool& RangeOnTake() {
  static bool on = false;
  return on;
}

}  // namespace

float GeneralSettingsPanel::UiScale() { return Scale(); }
void GeneralSettingsPanel::SetUiScale(float scale) { Scale() = scale; }
bool GeneralSettingsPanel::PauseWhenUnfocused() { return PauseOption(); }
void GeneralSettingsPanel::SetPauseWhenUnfocused(bool on) { PauseOption() = on; }
bool GeneralSettingsPanel::ShowRangeOnTake() { return RangeOnTake(); }
void GeneralSettingsPanel::SetShowRangeOnTake(bool on) { RangeOnTake() = on; }
void GeneralSettingsPanel::Reset() {
  Scale() = 1.0f;
  PauseOption() = true;
  RangeOnTake() = false;
}

}  // namespace gamecore

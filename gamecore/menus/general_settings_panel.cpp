// The general options held as statics.
#include "gamecore/menus/general_settings_panel.h"

namespace gamecore {
namespace {

float& Scale() {
  static float scale = 1.0f;
  return scale;
}

}  // namespace

float GeneralSettingsPanel::UiScale() { return Scale(); }
void GeneralSettingsPanel::SetUiScale(float scale) { Scale() = scale; }
void GeneralSettingsPanel::Reset() { Scale() = 1.0f; }

}  // namespace gamecore

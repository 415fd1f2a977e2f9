// The graphics options' stand-in.
#include "gamecore/menus/graphics_settings_panel.h"

namespace gamecore {

void GraphicsSettingsPanel::Load() {}
void GraphicsSettingsPanel::Apply() { GraphicsChanged().Raise(); }
void GraphicsSettingsPanel::Save() {}
void GraphicsSettingsPanel::RefreshTexts() {}

engine::Event<>& GraphicsSettingsPanel::GraphicsChanged() {
  static engine::Event<> event("GraphicsSettingsPanel::GraphicsChanged");
  return event;
}

void GraphicsSettingsPanel::Reset() { GraphicsChanged().RemoveAllListeners(); }

}  // namespace gamecore

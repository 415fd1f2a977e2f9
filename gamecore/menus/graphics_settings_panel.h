// GraphicsSettingsPanel: the graphics options. Stand-in: the load, apply and save the title menu
// calls; Apply announces GraphicsChanged. The options themselves come with the settings panels.
#pragma once

#include "engine/events/event.h"

namespace gamecore {

class GraphicsSettingsPanel {
 public:
  static void Load();
  static void Apply();
  static void Save();
  static void RefreshTexts();
  // Raised after the options were applied.
  static engine::Event<>& GraphicsChanged();
  static void Reset();
};

}  // namespace gamecore

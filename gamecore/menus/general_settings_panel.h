// GeneralSettingsPanel: the general page of the settings. Stand-in with the interface-scale
// option and the show-range-on-take option as statics; the panel's own option change (save, then GlobalEvents::UiScaleChanged)
// belongs to the panel.
#pragma once

namespace gamecore {

class GeneralSettingsPanel {
 public:
  // 1.0, 0.75 or 0.5; 1.0 at start.
  static float UiScale();
  static void SetUiScale(float scale);
  // Pause the level while the window has no focus; on at start.
  static bool PauseWhenUnfocused();
  static void SetPauseWhenUnfocused(bool on);
  // Taking a building tile into the hand selects it, which shows its range; off at start.
  static bool ShowRangeOnTake();
  static void SetShowRangeOnTake(bool on);

  static void Reset();
};

}  // namespace gamecore

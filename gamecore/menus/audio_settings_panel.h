// AudioSettingsPanel: the audio page of the settings. Stand-in with its second stored volume
// (the interface sounds' group), 1 at start.
#pragma once

namespace gamecore {

class AudioSettingsPanel {
 public:
  static float GroupTwoVolume();
  static void SetGroupTwoVolume(float volume);
  static void Reset();
};

}  // namespace gamecore

// AudioSettingsPanel: the stored second volume.
#include "gamecore/menus/audio_settings_panel.h"

namespace gamecore {
namespace {

float& GroupTwoSlot() {
  static float volume = 1.0f;
  return volume;
}

}  // namespace

float AudioSettingsPanel::GroupTwoVolume() { return GroupTwoSlot(); }
void AudioSettingsPanel::SetGroupTwoVolume(float volume) { GroupTwoSlot() = volume; }
void AudioSettingsPanel::Reset() { GroupTwoSlot() = 1.0f; }

}  // namespace gamecore

// AudioListener: the stored master volume.
#include "engine/audio/audio_listener.h"

namespace engine {
namespace {

float& VolumeSlot() {
  static float volume = 1.0f;
  return volume;
}

}  // namespace

float AudioListener::Volume() { return VolumeSlot(); }
void AudioListener::SetVolume(float volume) { VolumeSlot() = volume; }
void AudioListener::Reset() { VolumeSlot() = 1.0f; }

}  // namespace engine

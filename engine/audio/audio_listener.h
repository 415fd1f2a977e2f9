// AudioListener: the listener's master volume (1 at start; 0 silences everything).
#pragma once

namespace engine {

class AudioListener {
 public:
  static float Volume();
  static void SetVolume(float volume);
  static void Reset();
};

}  // namespace engine

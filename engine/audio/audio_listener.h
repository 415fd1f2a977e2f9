// AudioListener: the scene's ears, a component that can be switched off, and the listener's
// master volume (1 at start; 0 silences everything). Nothing is mixed, so an enabled listener
// only records that the scene would hear.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static float Volume();
  static void SetVolume(float volume);
  static void Reset();
};

}  // namespace engine

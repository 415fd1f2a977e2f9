// ParticleSystem: a particle emitter as data. Playing and the simulation speed are recorded;
// nothing is simulated.
#pragma once

#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // The simulation's speed factor (1 normal).
  float simulationSpeed = 1.0f;

  // Starts emitting; with children, every particle system below this object starts too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  bool IsPlaying() const { return playing_; }
  // How often Play reached this system.
  int PlayCount() const { return playCount_; }

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

}  // namespace engine

// Particle systems: play and stop, over the children when asked.
#include "engine/render/particle_system.h"

#include "engine/core/game_object.h"

namespace engine {

// Flips a playing flag and counts starts; stopping leaves the count alone. With children, the
// fields of each system found are set directly rather than through its own Play, so nested systems
// aren't counted repeatedly.
void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    playing_ = true;
    ++playCount_;
    return;
  }
  for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    system->playing_ = true;
    ++system->playCount_;
  }
}

void ParticleSystem::Stop(bool withChildren) {
  if (!withChildren) {
    playing_ = false;
    return;
  }
  for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) system->playing_ = false;
}

}  // namespace engine

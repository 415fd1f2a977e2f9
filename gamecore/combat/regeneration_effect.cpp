// RegenerationEffect: visuals on attach, healing each frame.
#include "gamecore/combat/regeneration_effect.h"

#include "gamecore/combat/creature.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/foundation/collection_extensions.h"

namespace gamecore {

// Shows the regeneration visuals and then heals the creature a little each tick; suspending stops
// the healing but leaves the visuals on.
void RegenerationEffect::Attach(Creature& owner) {
  CreatureEffect::Attach(owner);
  CollectionExtensions::SetAllActive(owner.regenerationVisuals, true);
  active = true;
}

void RegenerationEffect::Tick() {
  if (!active) return;
  // Scaling by the frame's time keeps healing independent of frame rate: rate 4 over 0.5 s heals
  // 2.
  if (Creature* owner = Owner()) owner->Heal(static_cast<double>(GameClock::ScaledDelta() * rate));
}

}  // namespace gamecore

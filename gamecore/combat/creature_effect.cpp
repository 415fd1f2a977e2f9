// CreatureEffect and TimedEffectBase: owner handling and the timed tick.
#include "gamecore/combat/creature_effect.h"

#include "gamecore/combat/creature.h"
#include "gamecore/combat/timed_effect_base.h"

namespace gamecore {

void CreatureEffect::Attach(Creature& owner) { owner_ = &owner; }
Creature* CreatureEffect::Owner() const { return owner_.Get(); }

TimedEffectBase::TimedEffectBase(Creature& owner) : owner_(&owner) {}
Creature* TimedEffectBase::Owner() const { return owner_.Get(); }

// While OnUpdate returns true the run goes on. On false, running is cleared before OnEnd, so an
// OnEnd that calls Start begins a new run.
void TimedEffectBase::Tick() {
  if (!running) return;
  if (OnUpdate()) return;
  running = false;
  OnEnd();
}

// Ignored during a run: that call's sourceId never reaches OnStart.
void TimedEffectBase::Start(int sourceId) {
  if (running) return;
  running = true;
  OnStart(sourceId);
}

}  // namespace gamecore

// CreatureSpeedFactor: the growing factor and its undoing.
#include "gamecore/combat/creature_speed_factor.h"

#include "engine/core/runtime.h"
#include "gamecore/combat/creature.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

// Scales the creature's speed by a factor that grows. Each frame the old factor is divided out
// before the larger one goes in, so the factors don't pile up: base 10 at factor 1.05 is 10.5,
// then 10.5 / 1.05 x 1.1 = 11. Destruction divides out the last factor.
void CreatureSpeedFactor::Awake() { creature = GetComponent<Creature>(); }

void CreatureSpeedFactor::Update() {
  if (GameClock::GetGameTime() - refreshTime > kLingerSeconds && !IsPendingDestroy()) {
    engine::Runtime::Current().Destroy(this);
  }
  Creature* c = creature.Get();
  if (c == nullptr) return;
  c->SetSpeed(c->speed / factor);
  factor += kGrowthPerSecond * GameClock::ScaledDelta();
  c->SetSpeed(c->speed * factor);
}

void CreatureSpeedFactor::OnDestroy() {
  if (Creature* c = creature.Get()) c->SetSpeed(c->speed / factor);
}

}  // namespace gamecore

// BurnEffect: the burn's damage and visual.
#include "gamecore/combat/burn_effect.h"

#include "engine/core/game_object.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/creature.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

// Burns a creature for a fixed time, showing its visual from start to end. Each start sets the
// full duration again instead of adding to it, and updates run on the game clock.
void BurnEffect::OnStart(int id) {
  sourceId = id;
  timeLeft = kDuration;
  if (Creature* owner = Owner()) {
    if (engine::GameObject* visual = owner->burnVisual.Get()) visual->SetActive(true);
  }
}

bool BurnEffect::OnUpdate() {
  const float dt = GameClock::ScaledDelta();
  if (Creature* owner = Owner()) {
    // The amount equals the elapsed seconds, so the burn deals 1 per second at any frame rate; the
    // shield absorbs first and only the rest reaches the hit points.
    const double left = owner->AbsorbByShield(static_cast<double>(dt), kDamageKind);
    owner->TakeDamage(sourceId, left, nullptr, kDamageKind);
  }
  timeLeft -= dt;
  return timeLeft > 0.0f;
}

void BurnEffect::OnEnd() {
  if (Creature* owner = Owner()) {
    if (engine::GameObject* visual = owner->burnVisual.Get()) visual->SetActive(false);
  }
}

}  // namespace gamecore

// SlowEffect: the factor, the duration and the regeneration pause.
#include "gamecore/combat/slow_effect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/regeneration_effect.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

// Slows the owner by multiplying its speed and ends by dividing the same factor out again. Apply
// takes factor and duration from the attacker's upgrades and calls OnStart when no slow runs;
// OnUpdate counts down and OnEnd restores speed and defaults. Speed and factor must change
// together during a slow, or that division misses.
void SlowEffect::Apply(int id, const UpgradeHost& host) {
  Creature* owner = Owner();
  float f = factor;
  if (host.HasUpgrade(11)) {
    f = 0.375f;
  } else if (host.HasUpgrade(10)) {
    f = 0.5f;
  } else if (host.HasUpgrade(9)) {
    f = 0.625f;
  }
  if (f < factor) {
    // A running slow changes the speed at once; an idle one starts with the stronger factor.
    if (running && owner != nullptr) {
      // The old factor comes out before the new one goes in: a speed of 4, slowed to 3 at 0.75,
      // returns to 4 and becomes 2 at 0.5.
      owner->SetSpeed(owner->speed / factor);
      owner->SetSpeed(f * owner->speed);
    }
    factor = f;
  }
  float d = kBaseDuration;
  if (host.HasUpgrade(14)) {
    d = 12.5f;
  } else if (host.HasUpgrade(13)) {
    d = 10.0f;
  } else if (host.HasUpgrade(12)) {
    d = 7.5f;
  }
  // A new hit can lengthen the slow but not shorten it: 8 s left against a d of 5 stays 8.
  timeLeft = std::max(timeLeft, d);
  if (!running) {
    running = true;
    OnStart(id);
  }
  // The flag marks a pause made by this slow, so that OnEnd resumes no other; a later hit can
  // still set it.
  if (!regenerationSuspended && host.HasUpgrade(15) && owner != nullptr) {
    if (RegenerationEffect* regeneration = owner->GetEffect<RegenerationEffect>(); regeneration != nullptr && regeneration->IsActive()) {
      regeneration->Suspend();
      regenerationSuspended = true;
    }
  }
}

void SlowEffect::OnStart(int /*id*/) {
  Creature* owner = Owner();
  if (owner == nullptr) return;
  owner->SetSpeed(owner->speed * factor);
  if (engine::GameObject* visual = owner->slowVisual.Get()) visual->SetActive(true);
}

bool SlowEffect::OnUpdate() {
  timeLeft -= GameClock::ScaledDelta();
  return timeLeft > 0.0f;
}

void SlowEffect::OnEnd() {
  Creature* owner = Owner();
  // Must come before factor is reset, since it has to divide by the factor in use.
  if (owner != nullptr) owner->SetSpeed(owner->speed / factor);
  factor = kBaseFactor;
  timeLeft = kBaseDuration;
  if (regenerationSuspended && owner != nullptr) {
    if (RegenerationEffect* regeneration = owner->GetEffect<RegenerationEffect>(); regeneration != nullptr && !regeneration->IsActive()) {
      regeneration->Resume();
    }
  }
  regenerationSuspended = false;
  if (owner != nullptr) {
    if (engine::GameObject* visual = owner->slowVisual.Get()) visual->SetActive(false);
  }
}

}  // namespace gamecore

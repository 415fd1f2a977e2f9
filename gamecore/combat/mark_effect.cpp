// MarkEffect: the mark's cooldown and visuals.
#include "gamecore/combat/mark_effect.h"

#include "engine/core/game_object.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/slow_effect.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

// Limits how often a creature can be marked. Start does nothing while a mark runs or the cooldown
// is above zero; otherwise OnStart sets the cooldown and shows the visuals, which OnEnd hides. The
// settings are shared by all marks until Reset restores them.
float& MarkEffect::Divisor() {
  static float divisor = 25.0f;
  return divisor;
}

bool& MarkEffect::CheckSlow() {
  static bool check = false;
  return check;
}

void MarkEffect::Reset() {
  Divisor() = 25.0f;
  CheckSlow() = false;
}

void MarkEffect::Start(int id) {
  if (timer > 0.0f || running) return;
  running = true;
  OnStart(id);
}

void MarkEffect::Tick() {
  TimedEffectBase::Tick();
  // The cooldown also runs down during the mark itself, as it was set when the mark began.
  timer -= GameClock::ScaledDelta();
}

void MarkEffect::OnStart(int /*id*/) {
  // With the default divisor of 25 this is 100 / 25 + 20 = 24 game-clock seconds.
  timer = 100.0f / Divisor() + 20.0f;
  const Creature* owner = Owner();
  const SlowEffect* slow = owner != nullptr ? owner->GetTimedEffect<SlowEffect>() : nullptr;
  slowedWhenMarked = CheckSlow() && slow != nullptr && slow->IsRunning();
  SetVisuals(true);
}

void MarkEffect::OnEnd() { SetVisuals(false); }

void MarkEffect::SetVisuals(bool active) {
  const Creature* owner = Owner();
  if (owner == nullptr) return;
  for (const auto& visual : owner->markVisuals) {
    if (engine::GameObject* v = visual.Get()) v->SetActive(active);
  }
}

}  // namespace gamecore

// TWRandomIntervalActivator: waiting for the target to hide, then counting the pause down.
#include "gamecore/presentation/components/tw_random_interval_activator.h"

#include "engine/core/time.h"

namespace gamecore {

void TWRandomIntervalActivator::Start() {
  if (engine::GameObject* target = Target.Get()) target->SetActive(false);
  Waiting = true;
}

void TWRandomIntervalActivator::Update() {
  engine::GameObject* target = Target.Get();
  if (target == nullptr) return;
  if (Waiting) {
    if (target->ActiveInHierarchy()) return;
    Waiting = false;
    Remaining = engine::Random::Range(MinDelay, MaxDelay);
    return;
  }
  Remaining -= engine::Time::DeltaTime();
  if (Remaining > 0.0f) return;
  Waiting = true;
  target->SetActive(true);
}

}  // namespace gamecore

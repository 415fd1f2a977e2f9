// TWOscillatingMover: moves, then tests the lower turn before the upper one.
#include "gamecore/presentation/components/tw_oscillating_mover.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace gamecore {

void TWOscillatingMover::Update() {
  // A zero duration would move by an infinite step and spoil the position: it stands still.
  if (Duration == 0.0f) return;
  const float dt = UseUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  const float s = dt / Duration * static_cast<float>(Direction);
  GetTransform().Translate(Step * s, engine::Space::Self);
  Progress += s;
  if (Lower >= Progress && Direction == -1) {
    Direction = 1;
  } else if (Progress >= Upper && Direction == 1) {
    Direction = -1;
  }
}

}  // namespace gamecore

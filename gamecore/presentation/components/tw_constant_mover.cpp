// TWConstantMover: the normalisation on wake and the per-frame move.
#include "gamecore/presentation/components/tw_constant_mover.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace gamecore {

void TWConstantMover::Awake() { Direction = Direction.Normalized(); }

void TWConstantMover::Update() {
  GetTransform().Translate(Direction * Speed * engine::Time::UnscaledDeltaTime(), engine::Space::Self);
}

}  // namespace gamecore

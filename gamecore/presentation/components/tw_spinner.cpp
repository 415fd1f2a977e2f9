// TWSpinner: the normalisation on wake and the per-frame turn.
#include "gamecore/presentation/components/tw_spinner.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace gamecore {

void TWSpinner::Awake() { Axis = Axis.Normalized(); }

void TWSpinner::Update() {
  // A zero period would turn by an infinite angle and spoil the rotation: no turn then.
  if (Period == 0.0f) return;
  GetTransform().Rotate(Axis, engine::Time::DeltaTime() / Period * 360.0f, engine::Space::Self);
}

}  // namespace gamecore

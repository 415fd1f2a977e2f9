// TWScaleGrower: reset on enable, one growth step per frame.
#include "gamecore/presentation/components/tw_scale_grower.h"

#include "engine/core/transform.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

void TWScaleGrower::OnEnable() { GetTransform().SetLocalScale(BaseScale); }

void TWScaleGrower::Update() {
  const float f = GrowthRate * GameClock::ScaledDelta();
  const engine::Vector3 scale = GetTransform().LocalScale();
  const engine::Vector3 next = scale + scale * f;
  if (next.x <= kMaxScale) GetTransform().SetLocalScale(next);
}

}  // namespace gamecore

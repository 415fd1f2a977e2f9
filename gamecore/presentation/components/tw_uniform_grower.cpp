// TWUniformGrower: linear growth.
#include "gamecore/presentation/components/tw_uniform_grower.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace gamecore {

// Growth is linear and has no upper limit: a 0.02 second frame adds 0.005 to x, y and z.
void TWUniformGrower::Update() {
  const float add = kGrowthPerSecond * engine::Time::DeltaTime();
  GetTransform().SetLocalScale(GetTransform().LocalScale() + engine::Vector3(add, add, add));
}

}  // namespace gamecore

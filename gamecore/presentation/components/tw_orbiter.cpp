// TWOrbiter: the orbit position from the time, and the look back at the centre.
#include "gamecore/presentation/components/tw_orbiter.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace gamecore {

namespace {
constexpr float kPi = 3.1415927f;
}

engine::Vector3 TWOrbiter::FirstPlaneVector(engine::Vector3 axis) {
  engine::Vector3 u;
  if (std::fabs(axis.x) < engine::Mathf::kEpsilon && std::fabs(axis.y) < engine::Mathf::kEpsilon) {
    u = {-axis.z, axis.x, axis.x};
  } else {
    u = {axis.y, -axis.x, axis.z};
  }
  return u.Normalized();
}

void TWOrbiter::Update() {
  // A zero period has no turn to divide: the orbiter stays where it is.
  if (Period == 0.0f) return;
  const float t = static_cast<float>(engine::Time::ScaledTime());
  const float angle = std::fmod(t, Period) / Period * 2.0f * kPi;
  const float c = std::cos(angle) * Radius;
  const float s = std::sin(angle) * Radius;
  const engine::Vector3 u = FirstPlaneVector(Axis);
  const engine::Vector3 w = engine::Vector3::Cross(Axis, u).Normalized();
  const engine::Vector3 position = Center + u * c + w * s;
  engine::Transform& transform = GetTransform();
  transform.SetPosition(position);
  transform.SetRotation(engine::Quaternion::LookRotation(Center - position, engine::Vector3::Up()));
}

}  // namespace gamecore

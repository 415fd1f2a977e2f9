// The small showcase scene scripts: spinners, movers, growers, animator setters, the timed
// toggler and the cube spawners.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/primitive.h"
#include "gamecore/presentation/components/scene_animator_bool_setter.h"
#include "gamecore/presentation/components/scene_animator_toggles.h"
#include "gamecore/presentation/components/scene_axis_rotator.h"
#include "gamecore/presentation/components/scene_behaviour_enabler.h"
#include "gamecore/presentation/components/scene_column_spawner.h"
#include "gamecore/presentation/components/scene_directional_mover.h"
#include "gamecore/presentation/components/scene_primitive_spawner.h"
#include "gamecore/presentation/components/scene_rotation_swing.h"
#include "gamecore/presentation/components/scene_scale_ramp.h"
#include "gamecore/presentation/components/scene_script_names.h"
#include "gamecore/presentation/components/scene_sine_bobber.h"
#include "gamecore/presentation/components/scene_slow_spinner.h"
#include "gamecore/presentation/components/scene_timed_toggler.h"
#include "gamecore/presentation/components/scene_yaw_spinner.h"

namespace gamecore {

using engine::Time;
using engine::Vector3;

// Animates and spawns simple scene objects, with each component working alone from its own fields
// and the engine clock. Most of the work happens in Update, while the Start and Awake methods
// capture a starting pose or look up an animator for later use. Some motions are scaled by frame
// time and others advance a fixed amount per frame, so the latter run faster at higher frame
// rates. The two cube spawners share one timing rule and one ending rule, called at the beginning
// and end of their updates.
void SceneYawSpinner::Update() {
  GetTransform().Rotate(Vector3::Up(), DegreesPerSecond * Time::DeltaTime(), engine::Space::Self);
}

void SceneScaleRamp::Update() {
  // Grows from the Scale field, not from the transform's present scale, which is overwritten. With
  // both defaults the first frame sets 2, the second 3.
  Scale += Vector3(Growth, Growth, Growth);
  GetTransform().SetLocalScale(Scale);
}

void SceneDirectionalMover::Update() {
  const float dt = Time::DeltaTime();
  engine::Transform& transform = GetTransform();
  transform.Translate(Vector3::Forward() * (ForwardSpeed * dt), engine::Space::Self);
  transform.Translate(Vector3::Left() * (SideSpeed * dt), engine::Space::Self);
  // The limit is tested before multiplying, so the final speed can pass it: with Limit 10 and
  // Factor 2, a speed of 8 becomes 16 and then stays. The growth is per frame, not per second.
  if (std::fabs(ForwardSpeed) <= Limit) ForwardSpeed *= Factor;
  if (std::fabs(SideSpeed) <= Limit) SideSpeed *= Factor;
}

void SceneAxisRotator::Update() { GetTransform().Rotate(Axis * (Speed * Time::DeltaTime()), engine::Space::Self); }

void SceneSlowSpinner::Update() {
  GetTransform().Rotate(Vector3::Up(), kDegreesPerSecond * Time::DeltaTime(), engine::Space::Self);
}

void SceneAnimatorToggles::Awake() { animator_ = GetComponent<engine::Animator>(); }

void SceneAnimatorToggles::Update() {
  engine::Animator* animator = animator_.Get();
  if (animator == nullptr) return;
  animator->SetBool(engine::Animator::StringToHash(scene_script_names::kToggleParameterA), FlagA);
  animator->SetBool(engine::Animator::StringToHash(scene_script_names::kToggleParameterC), FlagC);
  animator->SetBool(engine::Animator::StringToHash(scene_script_names::kToggleParameterB), FlagB);
}

void SceneTimedToggler::Update() {
  if (Remaining < 0) return;
  timer += Time::DeltaTime();
  if (timer < Interval) return;
  engine::GameObject* target = Target.Get();
  if (target != nullptr) target->SetActive(true);
  engine::Debug::Log(scene_script_names::kTogglerLogLine, this);
  Remaining -= 1;
  // Subtracting keeps the overshoot: with Interval 1, a timer of 1.03 carries 0.03 into the next
  // round. After one very long frame the toggles catch up at one per frame.
  timer -= Interval;
  if (target != nullptr) target->SetActive(false);
}

void SceneAnimatorBoolSetter::Start() {
  engine::GameObject* target = Target.Get();
  animator_ = target != nullptr ? target->GetComponent<engine::Animator>() : nullptr;
  if (engine::Animator* animator = animator_.Get()) animator->SetBool(engine::Animator::StringToHash(ParameterName), Value);
}

void SceneSineBobber::Start() { start_ = GetTransform().Position(); }

void SceneSineBobber::Update() {
  Tick += 1.0f;
  // Computed from the start position, not the current one, so errors do not build up and x and z
  // stay pinned. At Frequency 0.1 a full cycle takes about 63 frames.
  GetTransform().SetPosition({start_.x, start_.y + std::sin(Frequency * Tick) * Amplitude, start_.z});
}

void SceneBehaviourEnabler::Start() {
  engine::GameObject* target = Target.Get();
  behaviour_ = target != nullptr ? target->GetComponent<engine::Animator>() : nullptr;
  if (engine::Animator* behaviour = behaviour_.Get()) behaviour->SetEnabled(true);
}

namespace {

// The interval rule of both spawners: true (and the time taken) when Interval has passed.
bool SpawnDue(float& lastSpawnTime, float interval) {
  const float now = static_cast<float>(Time::ScaledTime());
  if (now - lastSpawnTime < interval) return false;
  // Stores the present time, so overshoot is dropped: with an interval of 0.1 and frames of 0.04,
  // spawns come 0.12 apart.
  lastSpawnTime = now;
  return true;
}

// The end rule of both spawners: the count goes down, and past 0 the spawner removes itself.
void CountDown(std::int32_t& count, engine::Component& spawner) {
  // The value before the decrement decides, so a Count of 1 gives two cubes: 1 goes to 0, then 0
  // goes to -1 and ends it. Both spawners call this last, touching nothing of their own after
  // Destroy.
  const std::int32_t before = count;
  count -= 1;
  if (before == 0) engine::Runtime::Current().Destroy(&spawner);
}

}  // namespace

void ScenePrimitiveSpawner::Update() {
  if (!SpawnDue(lastSpawnTime, Interval)) return;
  engine::GameObject* cube = engine::Primitives::Create(engine::PrimitiveType::Cube);
  // One draw serves all three axes, so the shape stays a cube.
  const float size = engine::Random::Range(0.5f, 1.5f);
  cube->GetTransform().SetPositionAndRotation(GetTransform().Position(),
                                              engine::Quaternion::LookRotation(engine::Random::OnUnitSphere()));
  cube->GetTransform().SetLocalScale({size, size, size});
  cube->AddComponent<engine::Rigidbody>();
  CountDown(Count, *this);
}

void SceneColumnSpawner::Start() { spawnPoint = GetTransform().Position(); }

void SceneColumnSpawner::Update() {
  if (!SpawnDue(lastSpawnTime, Interval)) return;
  engine::GameObject* cube = engine::Primitives::Create(engine::PrimitiveType::Cube);
  cube->GetTransform().SetPosition(spawnPoint);
  cube->GetTransform().SetLocalScale({1.0f, 4.0f, 1.0f});
  // Advances after placing, so the first cube stands at the start position and the third is two
  // Steps away.
  spawnPoint += Step;
  CountDown(Count, *this);
}

float SceneRotationSwing::SwingAmount(float t) {
  const float x = std::fmod(t, 2.0f);
  // Folds the 0 to 2 range into a triangle: t of 0.25 and 1.75 both give p 0.25, which the
  // smoothing below turns into about 0.156. The slope is zero at both ends, so the swing eases
  // into each turn.
  const float p = engine::Mathf::Clamp01(1.0f - std::fabs(x - 1.0f));
  return 3.0f * p * p - 2.0f * p * p * p;
}

void SceneRotationSwing::Start() { startAngles_ = GetTransform().EulerAngles(); }

void SceneRotationSwing::Update() {
  // Reads the shared clock instead of summing frame times, so swings of equal Speed stay in phase.
  // At 0.5 the target is reached at 2 seconds and the start angles again at 4.
  const float e = SwingAmount(static_cast<float>(Time::ScaledTime()) * Speed);
  GetTransform().SetEulerAngles(Vector3::Slerp(startAngles_, TargetAngles, e));
}

}  // namespace gamecore

// The small scene scripts: growing speeds, the toggler's end, the spawners' counts and spacing,
// and which scripts follow the engine's time scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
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
#include "tests/gamecore/presentation/components/scene_test_support.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;
using engine::Vector3;

using SceneDirectionalMoverTest = testing::SceneScriptTest;
using SceneTimedTogglerTest = testing::SceneScriptTest;
using SceneColumnSpawnerTest = testing::SceneScriptTest;
using ScenePrimitiveSpawnerTest = testing::SceneScriptTest;
using SceneScriptsTimeScaleTest = testing::SceneScriptTest;
using SceneAnimatorScriptsTest = testing::SceneScriptTest;

// Steps frame by frame to find when ForwardSpeed first exceeds 50, then samples speed and z to
// show that growth has stopped. The mover is created after the fixture's set-up frame, so frame 1
// of the loop is its first frame.
TEST_F(SceneDirectionalMoverTest, PassesFiftyAfter394FramesThenKeepsItsSpeed) {
  auto* mover = GameObject::Create("Mover")->AddComponent<SceneDirectionalMover>();
  int passed = 0;
  // Zero in passed means not yet, so the loop ends on the first crossing. If the speed never gets
  // there, the limit of 500 ends it and the check against 394 fails instead of hanging.
  for (int frame = 1; frame <= 500 && passed == 0; ++frame) {
    Frames(1);
    if (mover->ForwardSpeed > 50.0f) passed = frame;
  }
  EXPECT_EQ(passed, 394);
  // Both values are taken on the crossing frame, so the ten frames that follow run wholly at the
  // final speed. They last 1/6 s, so a speed just over 50 moves the object about 8.3 units. The
  // speed is compared exactly because growth must have ended, while z gets a tolerance for summed
  // float steps.
  const float speed = mover->ForwardSpeed;
  const float z = mover->GetTransform().Position().z;
  Frames(10);
  EXPECT_EQ(mover->ForwardSpeed, speed);
  EXPECT_NEAR(mover->GetTransform().Position().z - z, speed * 10.0f / 60.0f, 1e-2f);
  EXPECT_EQ(mover->SideSpeed, 0.0f);
}

// Remaining at 0 still means one toggle. It drops to -1 afterwards, and that value must keep the
// script quiet for good.
TEST_F(SceneTimedTogglerTest, RemainingZeroTogglesOnceWithBothMessagesAndOneLine) {
  auto* target = GameObject::Create("Target");
  auto* probe = target->AddComponent<engine::testing::ProbeComponent>();
  target->SetActive(false);
  // Adding the probe to an active object and then hiding that object are events of their own.
  // Clearing the journal here leaves only what the toggler causes for the comparison below.
  probe->journal->clear();
  auto* toggler = GameObject::Create("Toggler")->AddComponent<SceneTimedToggler>();
  toggler->Target = target;
  toggler->Remaining = 0;
  // Fifty-nine frames end just short of one second and two more go just past it, so the test does
  // not depend on which exact frame a sum of 1/60 s steps completes the second.
  Frames(59);
  EXPECT_TRUE(probe->journal->empty());
  Frames(2);
  // Five more seconds give a second toggle ample time to appear. The journal, the log count and
  // Remaining are checked only after that.
  Frames(300);
  EXPECT_EQ(*probe->journal, (std::vector<std::string>{"probe:OnEnable", "probe:OnDisable"}));
  EXPECT_FALSE(target->ActiveSelf());
  EXPECT_EQ(toggler->Remaining, -1);
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, scene_script_names::kTogglerLogLine), 1);
}

// Remaining is left at its default, and toggles are counted by their log line. Unlike in the test
// before, the target starts active, yet it must still end inactive.
TEST_F(SceneTimedTogglerTest, TheDefaultTogglesSixTimes) {
  auto* target = GameObject::Create("Target");
  auto* toggler = GameObject::Create("Toggler")->AddComponent<SceneTimedToggler>();
  toggler->Target = target;
  Frames(60 * 10);
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, scene_script_names::kTogglerLogLine), 6);
  EXPECT_FALSE(target->ActiveSelf());
}

// Count acts as an inclusive bound: 2 gives cubes 0, 1 and 2. The loop steps single frames so that
// the moment of each spawn can be recorded as well as the result.
TEST_F(SceneColumnSpawnerTest, CountTwoMakesThreeCubesTwoApartThenRemovesItself) {
  auto* object = GameObject::Create("Column");
  object->GetTransform().SetPosition({3, 1, 5});
  object->AddComponent<SceneColumnSpawner>()->Count = 2;
  std::vector<double> times;
  for (int frame = 0; frame < 60; ++frame) {
    const std::size_t before = Cubes().size();
    Frames(1);
    // One time is stored for each frame in which the number of cubes grew. Two cubes made in the
    // same frame would leave a single entry, and the later check for three times would fail.
    if (Cubes().size() > before) times.push_back(engine::Time::ScaledTime());
  }
  const auto cubes = Cubes();
  // A fatal check, because the loop below indexes three cubes and would read past the end of a
  // shorter list.
  ASSERT_EQ(cubes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Starting from z = 5 the cubes stand at 5, 3 and 1, with x and y taken unchanged from the
    // spawner's object. These values are exact in float, so no tolerance is needed.
    EXPECT_EQ(cubes[i]->GetTransform().Position(), (Vector3{3, 1, 5 - 2.0f * static_cast<float>(i)}));
    EXPECT_EQ(cubes[i]->GetTransform().LocalScale(), (Vector3{1, 4, 1}));
    EXPECT_NE(cubes[i]->GetComponent<engine::Collider>(), nullptr);
    EXPECT_NE(cubes[i]->GetComponent<engine::Renderer>(), nullptr);
  }
  ASSERT_EQ(times.size(), 3u);
  // A wait can end only on a frame, so a gap may miss 0.1 s (six frames) by up to one frame. The
  // extra 1e-6 absorbs rounding in the summed time.
  EXPECT_NEAR(times[1] - times[0], 0.1, 1.0 / 60.0 + 1e-6);
  EXPECT_NEAR(times[2] - times[1], 0.1, 1.0 / 60.0 + 1e-6);
  // Only the component goes away; its object is still there to be asked.
  EXPECT_EQ(object->GetComponent<SceneColumnSpawner>(), nullptr);
}

TEST_F(ScenePrimitiveSpawnerTest, CountZeroStillSpawnsOneCubeWithARigidBody) {
  auto* object = GameObject::Create("Spawner");
  object->GetTransform().SetPosition({0, 10, 0});
  // Held as a Ref because the spawner is expected to be gone by the end of the test: the handle
  // can then be asked whether it is alive, where a raw pointer would dangle.
  engine::Ref<ScenePrimitiveSpawner> spawner = object->AddComponent<ScenePrimitiveSpawner>();
  Frames(60);
  const auto cubes = Cubes();
  ASSERT_EQ(cubes.size(), 1u);
  EXPECT_EQ(cubes[0]->GetTransform().Position(), (Vector3{0, 10, 0}));
  // The test fixes only the range of the size, 0.5 to 1.5. Reading x once and comparing the whole
  // vector with it proves that the three axes share one value.
  const float size = cubes[0]->GetTransform().LocalScale().x;
  EXPECT_GE(size, 0.5f);
  EXPECT_LE(size, 1.5f);
  EXPECT_EQ(cubes[0]->GetTransform().LocalScale(), (Vector3{size, size, size}));
  EXPECT_NE(cubes[0]->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FALSE(spawner.IsAlive());
}

TEST_F(SceneScriptsTimeScaleTest, AtTimeScaleZeroOnlyTheRampAndTheBobberChange) {
  engine::Time::SetTimeScale(0.0f);
  auto* yaw = GameObject::Create("Yaw")->AddComponent<SceneYawSpinner>();
  auto* ramp = GameObject::Create("Ramp")->AddComponent<SceneScaleRamp>();
  auto* mover = GameObject::Create("Mover")->AddComponent<SceneDirectionalMover>();
  auto* axis = GameObject::Create("Axis")->AddComponent<SceneAxisRotator>();
  auto* fast = GameObject::Create("Fast")->AddComponent<SceneFastAxisRotator>();
  auto* slow = GameObject::Create("Slow")->AddComponent<SceneSlowSpinner>();
  auto* bobber = GameObject::Create("Bob")->AddComponent<SceneSineBobber>();
  auto* swing = GameObject::Create("Swing")->AddComponent<SceneRotationSwing>();
  // A non-zero target is needed for the swing to prove anything: with zero angles it would keep
  // its rotation even if it ignored the time scale.
  swing->TargetAngles = {0, 90, 0};
  EXPECT_EQ(fast->Speed, 60.0f);
  // One frame runs before the snapshot, so whatever the scripts do on their first frame is already
  // part of the stored rotations and positions.
  Frames(1);
  const std::vector<engine::Component*> still{yaw, mover, axis, fast, slow, swing};
  std::vector<engine::Quaternion> rotations;
  std::vector<Vector3> positions;
  for (engine::Component* c : still) {
    rotations.push_back(c->GetTransform().Rotation());
    positions.push_back(c->GetTransform().Position());
  }
  Frames(10);
  for (std::size_t i = 0; i < still.size(); ++i) {
    EXPECT_EQ(still[i]->GetTransform().Rotation(), rotations[i]) << still[i]->Describe();
    EXPECT_EQ(still[i]->GetTransform().Position(), positions[i]) << still[i]->Describe();
  }
  // Eleven frames have passed since creation, one before the snapshot and ten after. The ramp
  // gains 1 per frame, from 1 to 12. The bobber's Tick counts frames too, so its height is
  // sin(1.1), about 0.891.
  EXPECT_EQ(ramp->GetTransform().LocalScale(), (Vector3{12, 12, 12}));
  EXPECT_NEAR(bobber->GetTransform().Position().y, std::sin(0.1f * 11.0f), 1e-5f);
  EXPECT_EQ(bobber->Tick, 11.0f);
}

TEST_F(SceneScriptsTimeScaleTest, TheSwingIsASmoothTriangleOfPeriodTwo) {
  // The triangle climbs from 0 to 1 over the first unit of time and falls back over the second,
  // and the result is smoothed as 3a² - 2a³. At 0.25 that is 0.1875 - 0.03125 = 0.15625. Time 1.5
  // folds back to 0.5, and 3.0 to the peak at 1.
  const struct {
    float t;
    float amount;
  } rows[] = {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}, {3.0f, 1.0f}};
  for (const auto& row : rows) EXPECT_NEAR(SceneRotationSwing::SwingAmount(row.t), row.amount, 1e-5f) << row.t;
  auto* swing = GameObject::Create("Swing")->AddComponent<SceneRotationSwing>();
  swing->TargetAngles = {0, 90, 0};
  swing->Speed = 1.0f;
  // Scaled time 1 (after the set-up frame and 59 more): the target angles.
  Frames(59);
  // Checks the premise of the next line: the swing equals the full target angles only at the peak,
  // so the clock has to stand at 1 there.
  EXPECT_NEAR(engine::Time::ScaledTime(), 1.0, 1e-6);
  EXPECT_TRUE(engine::Quaternion::ApproxEquals(swing->GetTransform().Rotation(), engine::Quaternion::Euler(0, 90, 0)));
}

TEST_F(SceneAnimatorScriptsTest, TogglesSetterAndEnablerWriteTheirAnimators) {
  auto* object = GameObject::Create("Animated");
  auto* animator = object->AddComponent<engine::Animator>();
  // Switched off first so that the enabler has something to change; otherwise the last check would
  // pass without it.
  animator->SetEnabled(false);
  {
    auto* toggles = object->AddComponent<SceneAnimatorToggles>();
    toggles->FlagA = true;
    toggles->FlagB = false;
    toggles->FlagC = true;
    // The toggles sit beside the animator, while the setter and the enabler live on objects of
    // their own and reach it through Target. Fields are filled in after AddComponent, so the
    // scripts must still pick them up during the single frame below.
    auto* setter = GameObject::Create("Setter")->AddComponent<SceneAnimatorBoolSetter>();
    setter->Target = object;
    setter->ParameterName = "Open";
    setter->Value = true;
    GameObject::Create("Enabler")->AddComponent<SceneBehaviourEnabler>()->Target = object;
  }
  Frames(1);
  using engine::Animator;
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash(scene_script_names::kToggleParameterA)));
  EXPECT_FALSE(animator->GetBool(Animator::StringToHash(scene_script_names::kToggleParameterB)));
  // GetBool alone cannot tell a parameter written as false from one that was never written.
  // HasBool shows that the false flag was really stored.
  EXPECT_TRUE(animator->HasBool(Animator::StringToHash(scene_script_names::kToggleParameterB)));
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash(scene_script_names::kToggleParameterC)));
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Open")));
  EXPECT_TRUE(animator->Enabled());
}

}  // namespace
}  // namespace gamecore

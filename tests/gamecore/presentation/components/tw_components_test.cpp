// The motion and activation components, frame by frame at 1/60 s: each row of the table builds
// its objects, steps frames and checks what the component did on its clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/presentation/components/canvas_camera_assigner.h"
#include "gamecore/presentation/components/tw_alpha_pulse.h"
#include "gamecore/presentation/components/tw_camera_facing.h"
#include "gamecore/presentation/components/tw_constant_mover.h"
#include "gamecore/presentation/components/tw_detached_follower.h"
#include "gamecore/presentation/components/tw_game_time_deactivator.h"
#include "gamecore/presentation/components/tw_orbiter.h"
#include "gamecore/presentation/components/tw_oscillating_mover.h"
#include "gamecore/presentation/components/tw_random_group_activator.h"
#include "gamecore/presentation/components/tw_random_interval_activator.h"
#include "gamecore/presentation/components/tw_scale_grower.h"
#include "gamecore/presentation/components/tw_spinner.h"
#include "gamecore/presentation/components/tw_timed_deactivator.h"
#include "gamecore/presentation/components/tw_uniform_grower.h"
#include "tests/support/game_fixture.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;
using engine::Vector3;

// Ticks the game clock first thing in every frame, as the frame driver does.
class ClockTicker : public engine::Component {
 protected:
  void Update() override { GameClock::Tick(); }
};

// SetUp runs once for the whole table, not once per row. The clock object and whatever earlier
// rows leave behind therefore live on in later rows, and the per-row reset of speeds and clocks
// happens in the test's loop.
class TWComponentsTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Created before the objects of the rows. Without it nothing here would advance GameClock, and
    // the components that run on game time would stand still.
    GameObject::Create("Clock")->AddComponent<ClockTicker>();
    GameClock::SetNormalSpeed();
  }
  void Frames(int n) { StepFrames(n, 1.0 / 60.0); }
};

// Compares axis by axis for values that come out of trigonometry or many small float steps. Where
// a component must not touch a value, the rows use exact equality instead.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The frame (1-based) on which predicate first held, stepping at most maxFrames; 0 if never.
int FirstFrame(TWComponentsTest* /*unused*/, const std::function<void()>& step, const std::function<bool()>& predicate,
               int maxFrames) {
  // Counting starts at 1, which keeps 0 free to mean never. The predicate is asked only after a
  // step, so a condition that already held beforehand is still reported as frame 1.
  for (int frame = 1; frame <= maxFrames; ++frame) {
    step();
    if (predicate()) return frame;
  }
  return 0;
}

// The name is shown with a failing check. The rows step time through the function passed as the
// second argument, because Frames is protected and cannot be called through a TWComponentsTest
// reference.
struct Case {
  const char* name;
  std::function<void(TWComponentsTest&, const std::function<void(int)>&)> run;
};

// The rows run in order in one runtime, so scaled time keeps adding up between them. A new row
// that depends on absolute time has to allow for what ran before, while one that measures from its
// own creation can go anywhere.
TEST_F(TWComponentsTest, EachComponentOnItsClock) {
  const std::vector<Case> cases = {
      // First: the orbiter reads the scaled time since start, which the later rows advance.
      {"orbiter on (0, 1, 0), radius 5: (5, 0, 0), a quarter period later (0, 0, -5), facing the centre",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* orbiter = GameObject::Create("Orbit")->AddComponent<TWOrbiter>();
         orbiter->Axis = {0, 1, 0};
         orbiter->Period = 1.0f;
         // Sixty frames are 1 s, a whole Period, so the orbiter is back at its starting angle.
         // Radius is not set by the row; the 5 is the component's default.
         frames(60);
         ExpectNear(orbiter->GetTransform().Position(), {5, 0, 0});
         ExpectNear(orbiter->GetTransform().Forward(), {-1, 0, 0});
         // Fifteen frames are 0.25 s, a quarter of the Period. From (0, 0, -5) the centre lies
         // along +z, which is why the expected forward turns with the position.
         frames(15);
         ExpectNear(orbiter->GetTransform().Position(), {0, 0, -5});
         ExpectNear(orbiter->GetTransform().Forward(), {0, 0, 1});
         // Both x and y zero: the first plane vector is (-z, x, x).
         ExpectNear(TWOrbiter::FirstPlaneVector({0, 0, 2}), {-1, 0, 0});
         ExpectNear(TWOrbiter::FirstPlaneVector({3, 0, 4}), {0, -0.6f, 0.8f});
       }},
      {"alpha pulse fades out in 1/0.6 s of unscaled time, then in again, colour kept",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         // With scaled time stopped, only unscaled time can move the alpha.
         engine::Time::SetTimeScale(0.0f);
         auto* image = GameObject::Create("Blink")->AddComponent<engine::ui::Image>();
         image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
         auto* pulse = image->GetGameObject().AddComponent<TWAlphaPulse>();
         pulse->Target = image;
         // At 0.6 per second the alpha loses 0.01 per frame, so 1.0 lasts 100 frames. After 99 a
         // little is left, and after 101 it must be exactly 0, not slightly negative, with
         // Direction already turned upwards.
         frames(99);
         EXPECT_GT(image->GetColor().a, 0.0f);
         frames(2);
         EXPECT_EQ(image->GetColor().a, 0.0f);
         EXPECT_EQ(pulse->Direction, 1.0f);
         frames(30);
         // Thirty frames bring back 30 * 0.01 = 0.3. The tolerance is just over one frame's step,
         // since the turn itself may cost or gain a frame.
         EXPECT_NEAR(image->GetColor().a, 0.3f, 0.011f);
         EXPECT_EQ(image->GetColor().r, 0.2f);
         EXPECT_EQ(image->GetColor().g, 0.4f);
         EXPECT_EQ(image->GetColor().b, 0.6f);
       }},
      {"oscillator goes 2 s out, 2 s back, and keeps its state across disable",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* mover = GameObject::Create("Swing")->AddComponent<TWOscillatingMover>();
         mover->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // own z is world x
         // One unit of own z per Duration of 1 s, between the bounds 0 and 2, makes each leg last
         // 2 s.
         mover->Step = {0, 0, 1};
         mover->Duration = 1.0f;
         mover->Upper = 2.0f;
         mover->Lower = 0.0f;
         std::vector<int> flips;
         int last = mover->Direction;
         // Four legs of at least 120 frames fit into 490, and a fifth turn could come no earlier
         // than frame 600, so exactly four flips are expected.
         for (int frame = 1; frame <= 490; ++frame) {
           frames(1);
           if (mover->Direction != last) flips.push_back(frame);
           last = mover->Direction;
           // After 2 s the object is 2 units out. The tolerance of 0.02 is a little more than one
           // frame of travel, 1/60 or about 0.017.
           if (frame == 120) ExpectNear(mover->GetTransform().Position(), {2, 0, 0}, 0.02f);
         }
         // A failed ASSERT returns from this lambda only, so the remaining rows still run.
         ASSERT_EQ(flips.size(), 4u);
         // Each turn comes 2 s (120 frames) after the last; the frame that crosses a bound is
         // still moved, so a leg may run up to two frames longer.
         int previous = 0;
         for (int flip : flips) {
           EXPECT_GE(flip - previous, 120);
           EXPECT_LE(flip - previous, 123);
           previous = flip;
         }
         // A zero Duration stands still instead of moving by an infinite step.
         auto* still = GameObject::Create("Still swing")->AddComponent<TWOscillatingMover>();
         still->Step = {0, 0, 1};
         frames(3);
         EXPECT_EQ(still->GetTransform().Position(), Vector3::Zero());
         EXPECT_EQ(still->Progress, 0.0f);
         // Taken after the three extra frames, because the mover kept running during them. No
         // frame passes between disable and enable, so a difference could come only from the
         // switching itself.
         const float progress = mover->Progress;
         const int direction = mover->Direction;
         mover->SetEnabled(false);
         mover->SetEnabled(true);
         EXPECT_EQ(mover->Progress, progress);
         EXPECT_EQ(mover->Direction, direction);
       }},
      {"scale grower: held once the next x would be 100000.5, still while paused, reset on enable",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* grower = GameObject::Create("Grow")->AddComponent<TWScaleGrower>();
         frames(1);
         // Read right after the frame, while the clock still holds the delta that the grower used.
         // From a scale of 1 the step is 1 * f, hence the expected 1 + f.
         const float f = grower->GrowthRate * GameClock::ScaledDelta();
         EXPECT_NEAR(grower->GetTransform().LocalScale().x, 1.0f + f, 1e-6f);
         // Next x = x + x f = 100000.5.
         const float held = 100000.5f / (1.0f + f);
         grower->GetTransform().SetLocalScale({held, 1, 1});
         // The scale must stay exactly as set: the grower skips a step that would go too far and
         // does not move x to the limit. Three frames show that it goes on holding.
         frames(3);
         EXPECT_EQ(grower->GetTransform().LocalScale().x, held);
         GameClock::Pause();
         // A scale of 2 is far below the limit, so only the paused clock can be what stops the
         // growth here.
         grower->GetTransform().SetLocalScale({2, 2, 2});
         frames(3);
         EXPECT_EQ(grower->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
         GameClock::Resume();
         // No frame is stepped before the check, so the reset to one must happen on enabling
         // itself and not on the next update.
         grower->SetEnabled(false);
         grower->SetEnabled(true);
         EXPECT_EQ(grower->GetTransform().LocalScale(), Vector3::One());
       }},
      {"canvas camera assigner follows Camera, also to none",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
         auto* camera = GameObject::Create("Cam")->AddComponent<engine::Camera>();
         auto* assigner = canvas->GetGameObject().AddComponent<CanvasCameraAssigner>();
         assigner->Canvas = canvas;
         assigner->Camera = camera;
         frames(1);
         EXPECT_EQ(canvas->WorldCamera(), camera);
         // The canvas already has a camera at this point, so clearing it needs the assigner to
         // pass on a null too, and to do so after its first frame.
         assigner->Camera = nullptr;
         frames(1);
         EXPECT_EQ(canvas->WorldCamera(), nullptr);
       }},
      {"constant mover: normalised direction on unscaled time, also at time scale 0",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         engine::Time::SetTimeScale(0.0f);
         auto* object = GameObject::Create("Mover");
         auto* mover = object->AddComponent<TWConstantMover>();
         // Normalising a zero vector must not divide by its length; a NaN here would spread into
         // the position.
         ExpectNear(mover->Direction, Vector3::Zero());  // zero stays zero
         GameObject* other = nullptr;
         {
           // The inner block closes the build scope before frames are stepped, with Direction and
           // Speed already in place.
           engine::Runtime::BuildScope build;
           other = GameObject::Create("Mover 2");
           other->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
           auto* m = other->AddComponent<TWConstantMover>();
           m->Direction = {0, 0, 2};
           m->Speed = 3.0f;
         }
         frames(60);
         // Direction (0, 0, 2) counts as length 1, so one second at Speed 3 gives 3 units and not
         // 6. It is taken in the object's own space, where the 90 degree yaw turns z into world x.
         ExpectNear(other->GetTransform().Position(), {3, 0, 0}, 1e-3f);
         ExpectNear(object->GetTransform().Position(), Vector3::Zero());
       }},
      {"spinner turns half a turn a second with Period 2; a zero axis stays",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         GameObject* object = nullptr;
         {
           engine::Runtime::BuildScope build;
           object = GameObject::Create("Spin");
           auto* spinner = object->AddComponent<TWSpinner>();
           spinner->Axis = {0, 2, 0};
           spinner->Period = 2.0f;
         }
         // Keeps its default zero axis but has a valid Period, so it tests the axis alone; the
         // next spinner tests the zero Period alone.
         auto* still = GameObject::Create("Still")->AddComponent<TWSpinner>();
         still->Period = 2.0f;
         auto* stopped = GameObject::Create("Stopped")->AddComponent<TWSpinner>();
         stopped->Axis = {0, 1, 0};  // Period 0: no turn rather than an infinite one
         frames(60);
         // One second is half of Period 2, so forward turns from +z to -z. The axis has length 2,
         // and if that length sped up the turn, a full circle would bring forward back to +z.
         ExpectNear(object->GetTransform().Forward(), {0, 0, -1});
         EXPECT_EQ(still->GetTransform().Rotation(), engine::Quaternion::Identity());
         EXPECT_EQ(stopped->GetTransform().Rotation(), engine::Quaternion::Identity());
       }},
      {"uniform grower adds 0.25 a second", [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* grower = GameObject::Create("Grow")->AddComponent<TWUniformGrower>();
         frames(60);
         ExpectNear(grower->GetTransform().LocalScale(), {1.25f, 1.25f, 1.25f});
       }},
      {"camera facing: no camera, no provider: copies the main camera, resolved once",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* cameraObject = GameObject::Create("Main");
         // The first board has neither a camera nor a provider and finds this object through the
         // tag. The rotations of the main camera and the provider differ, so a board that copied
         // the wrong one would show it.
         cameraObject->SetTag(engine::Camera::kMainCameraTag);
         cameraObject->AddComponent<engine::Camera>();
         cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(30, 40, 0));
         auto* facing = GameObject::Create("Board")->AddComponent<TWCameraFacing>();
         auto* provider = GameObject::Create("Provider")->AddComponent<engine::Camera>();
         provider->GetTransform().SetRotation(engine::Quaternion::Euler(0, 10, 0));
         auto* provided = GameObject::Create("Board 2")->AddComponent<TWCameraFacing>();
         provided->SourceProvider = provider;
         auto* fixed = GameObject::Create("Board 3")->AddComponent<TWCameraFacing>();
         fixed->Camera = provider;  // a camera but no source: nothing to copy
         frames(1);
         EXPECT_TRUE(engine::Quaternion::ApproxEquals(facing->GetTransform().Rotation(),
                                                      engine::Quaternion::Euler(30, 40, 0)));
         EXPECT_TRUE(engine::Quaternion::ApproxEquals(provided->GetTransform().Rotation(),
                                                      engine::Quaternion::Euler(0, 10, 0)));
         EXPECT_EQ(fixed->GetTransform().Rotation(), engine::Quaternion::Identity());
         // Turning the camera after the first frame shows that its rotation is read again later,
         // not copied once when the camera was found.
         cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(0, 70, 0));
         frames(1);
         EXPECT_TRUE(engine::Quaternion::ApproxEquals(facing->GetTransform().Rotation(),
                                                      engine::Quaternion::Euler(0, 70, 0)));
       }},
      {"detached follower: follows position and rotation, off once under a hidden parent",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* parent = GameObject::Create("Parent");
         parent->GetTransform().SetLocalScale({3, 3, 3});
         auto* child = GameObject::Create("Follower", parent);
         auto* follower = child->AddComponent<TWDetachedFollower>();
         auto* probe = child->AddComponent<engine::testing::ProbeComponent>();
         frames(1);
         EXPECT_TRUE(follower->Detached);
         EXPECT_EQ(child->Parent(), nullptr);
         // Taken once the follower is detached. The parent's scale then goes from 3 to 5, so a
         // child that still followed it would no longer match this value.
         const Vector3 scale = child->GetTransform().LossyScale();
         parent->GetTransform().SetPositionAndRotation({4, 5, 6}, engine::Quaternion::Euler(0, 45, 0));
         parent->GetTransform().SetLocalScale({5, 5, 5});
         frames(1);
         ExpectNear(child->GetTransform().Position(), {4, 5, 6});
         EXPECT_TRUE(engine::Quaternion::ApproxEquals(child->GetTransform().Rotation(),
                                                      engine::Quaternion::Euler(0, 45, 0)));
         ExpectNear(child->GetTransform().LossyScale(), scale);  // the scale is not followed
         // Hiding the parent does not reach the child directly, because it is a root by now. The
         // follower has to notice, go back under its parent and switch its own object off.
         parent->SetActive(false);
         frames(3);
         EXPECT_EQ(child->Parent(), parent);
         EXPECT_FALSE(child->ActiveSelf());
         EXPECT_TRUE(follower->Reattached);
         int disables = 0;
         // Going under a hidden parent and being switched off could each disable the child. The
         // probe on the same object must hear of it once, not twice.
         for (const auto& line : *probe->journal) disables += line == "probe:OnDisable" ? 1 : 0;
         EXPECT_EQ(disables, 1);
       }},
      {"detached follower: a root, hidden, once its parent is destroyed",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* parent = GameObject::Create("Parent");
         auto* child = GameObject::Create("Follower", parent);
         auto* follower = child->AddComponent<TWDetachedFollower>();
         frames(1);
         // The child is detached at this moment, so it is not destroyed along with its parent.
         // With nothing left to return to, it stays a root and hides; Reattached is set here as
         // well and Detached is cleared.
         engine::Runtime::Current().Destroy(parent);
         frames(2);
         EXPECT_EQ(child->Parent(), nullptr);
         EXPECT_FALSE(child->ActiveSelf());
         EXPECT_TRUE(follower->Reattached);
         EXPECT_FALSE(follower->Detached);
         engine::Runtime::Current().Destroy(child);
       }},
      {"timed deactivator: 1 s of unscaled time at time scale 0, a full second again after enable",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         engine::Time::SetTimeScale(0.0f);
         // With the time scale at 0 and the game clock paused, unscaled time is the only one left
         // that can end the second.
         GameClock::Pause();
         auto* object = GameObject::Create("Flash");
         object->AddComponent<TWTimedDeactivator>();
         frames(59);
         EXPECT_TRUE(object->ActiveSelf());
         frames(2);
         EXPECT_FALSE(object->ActiveSelf());
         object->SetActive(true);
         // The first run used up its second, so staying active for 59 more frames proves that
         // enabling starts the count afresh.
         frames(59);
         EXPECT_TRUE(object->ActiveSelf());
         frames(2);
         EXPECT_FALSE(object->ActiveSelf());
       }},
      {"game-time deactivator, Duration 4: 1 s normal, 0.5 s double, never paused; 0 on the first frame",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         // Duration is set while the build scope is open, and the scope ends when the lambda
         // returns, so each caller gets a finished object.
         auto make = [](float duration) {
           engine::Runtime::BuildScope build;
           auto* object = GameObject::Create("Flash");
           object->AddComponent<TWGameTimeDeactivator>()->Duration = duration;
           return object;
         };
         auto* normal = make(4.0f);
         const int atNormal =
             FirstFrame(nullptr, [&] { frames(1); }, [&] { return !normal->ActiveSelf(); }, 200);
         EXPECT_NEAR(atNormal, 60, 1);
         // The speed changes before the next object is made, so that object spends its whole life
         // at double speed and its 4 units pass in about 30 frames instead of 60.
         GameClock::SetDoubleSpeed();
         auto* fast = make(4.0f);
         const int atDouble = FirstFrame(nullptr, [&] { frames(1); }, [&] { return !fast->ActiveSelf(); }, 200);
         EXPECT_NEAR(atDouble, 30, 1);
         GameClock::Pause();
         auto* paused = make(4.0f);
         auto* zero = make(0.0f);
         // Ten seconds, ten times what Duration 4 takes at normal speed. The zero Duration has to
         // end although the paused clock adds nothing.
         frames(600);
         EXPECT_TRUE(paused->ActiveSelf());
         EXPECT_FALSE(zero->ActiveSelf());
       }},
      {"random group activator leaves exactly one group shown", [](TWComponentsTest&, const std::function<void(int)>& frames) {
         for (int seed = 1; seed <= 6; ++seed) {
           // Fixed seeds make each run repeat the same choices, and six of them give the activator
           // a chance to pick different groups.
           engine::Random::InitState(seed);
           auto* activator = GameObject::Create("Decor")->AddComponent<TWRandomGroupActivator>();
           std::vector<std::vector<GameObject*>> objects(3);
           for (int g = 0; g < 3; ++g) {
             ObjectGroup group;
             for (int i = 0; i < 2; ++i) {
               auto* o = GameObject::Create("Part", &activator->GetGameObject());
               // The middle group starts hidden and the other two shown. The activator must
               // therefore switch the chosen group on as well as the others off, whichever it
               // picks.
               if (g == 1) o->SetActive(false);
               objects[static_cast<std::size_t>(g)].push_back(o);
               group.Objects.push_back(o);
             }
             activator->Groups.push_back(group);
           }
           frames(1);
           int shown = 0;
           for (const auto& group : objects) {
             const bool first = group[0]->ActiveSelf();
             // Both parts of a group must agree, which lets the first part stand for its group in
             // the count.
             EXPECT_EQ(group[1]->ActiveSelf(), first);
             shown += first ? 1 : 0;
           }
           EXPECT_EQ(shown, 1);
         }
         // With no groups there is nothing to choose from. Nothing is checked afterwards: the row
         // only requires that the frame runs through.
         GameObject::Create("Empty")->AddComponent<TWRandomGroupActivator>();
         frames(1);
       }},
      {"random interval activator: hidden at start, shown after a pause, then waits for it to hide",
       [](TWComponentsTest&, const std::function<void(int)>& frames) {
         auto* target = GameObject::Create("Bird");
         auto* activator = GameObject::Create("Sky")->AddComponent<TWRandomIntervalActivator>();
         activator->Target = target;
         activator->MinDelay = 1.0f;
         activator->MaxDelay = 2.0f;
         frames(2);
         EXPECT_FALSE(target->ActiveSelf());
         EXPECT_FALSE(activator->Waiting);
         // The delay is drawn between 1 and 2 s, but one frame may already have been taken off it,
         // so the lower bound is a frame under MinDelay.
         EXPECT_GE(activator->Remaining, 1.0f - 1.0f / 60.0f);
         EXPECT_LE(activator->Remaining, 2.0f);
         const int shownAt =
             FirstFrame(nullptr, [&] { frames(1); }, [&] { return target->ActiveSelf(); }, 200);
         // Two frames have already passed, so the shortest delay of 60 frames can end 58 frames
         // from here. The longest is 120 frames, and the upper bound leaves some slack above it.
         EXPECT_GE(shownAt, 58);
         EXPECT_LE(shownAt, 121);
         EXPECT_TRUE(activator->Waiting);
         // The target never hides itself: it is shown once and nothing else happens.
         frames(600);
         EXPECT_TRUE(target->ActiveSelf());
         EXPECT_TRUE(activator->Waiting);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several rows leave the time scale at 0 or the game clock paused or at double speed. Setting
    // these back before each row keeps one row's settings from stopping the next.
    engine::Time::SetTimeScale(1.0f);
    GameClock::Reset();
    GameClock::SetNormalSpeed();
    c.run(*this, [this](int n) { Frames(n); });
  }
}

}  // namespace
}  // namespace gamecore

// The cutscene keys and the free-fly dolly over a camera rig.
#include "gamecore/presentation/cutscene_camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/free_fly_camera.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore {
namespace {

using engine::Vector3;

// Drives a cutscene camera and a free-fly camera against one rig object that carries the camera,
// director, brain and CameraRig. The tests call Play and Stop directly or press digit keys through
// Chord, then read the outcome from the rig's suspended flag, its pose and the director's current
// asset. Each test steps three frames before it touches the cameras, so the rig has settled and
// its pose is a usable reference.
class CutsceneCameraTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InputContextStack::Push(1);
    // The open scope holds back the wake of the new components until SetUp returns, so CameraRig
    // wakes with its Rig and Camera fields already set.
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create("rig");
    camera = object->AddComponent<engine::Camera>();
    director = object->AddComponent<engine::PlayableDirector>();
    // The director and the brain start disabled, so the tests can see Play turn them on and Stop
    // turn them off.
    director->SetEnabled(false);
    brain = object->AddComponent<engine::CameraBrain>();
    brain->SetEnabled(false);
    rig = object->AddComponent<CameraRig>();
    rig->Rig = object;
    rig->Camera = camera;
    cutscene = engine::GameObject::Create("cutscene")->AddComponent<CutsceneCamera>();
  }
  void Timelines(int count) {
    cutscene->Timelines.clear();
    for (int i = 0; i < count; ++i) cutscene->Timelines.emplace_back(engine::PlayableAsset::Create("take " + std::to_string(i)));
  }
  // Both keys go up together and one more frame passes, so a following Chord starts with neither
  // key held.
  void Chord(engine::Key digit) {
    Key(engine::Key::LeftCtrl, true);
    StepFrames(2);  // Ctrl reads held from the frame after its press
    Key(digit, true);
    StepFrames(1);
    Key(digit, false);
    Key(engine::Key::LeftCtrl, false);
    StepFrames(1);
  }
  engine::Camera* camera = nullptr;
  engine::PlayableDirector* director = nullptr;
  engine::CameraBrain* brain = nullptr;
  CameraRig* rig = nullptr;
  CutsceneCamera* cutscene = nullptr;
};

TEST_F(CutsceneCameraTest, CtrlDigitPlaysThatTimelineWhenTheListHoldsIt) {
  StepFrames(3);
  Timelines(2);
  // Two timelines give the valid indices 0 and 1, so index 2 must change nothing: the rig stays in
  // control and the director logs no call. With a third timeline the same call plays.
  cutscene->Play(2);
  EXPECT_FALSE(rig->IsSuspended());
  EXPECT_TRUE(engine::PlayableDirector::Log().empty());
  Timelines(3);
  cutscene->Play(2);
  EXPECT_TRUE(rig->IsSuspended());
  EXPECT_TRUE(brain->Enabled());
  EXPECT_TRUE(director->Enabled());
  EXPECT_EQ(director->PlayingAsset()->Name(), "take 2");
}

TEST_F(CutsceneCameraTest, StopRestoresPoseFieldOfViewAndZoom) {
  StepFrames(3);
  Timelines(1);
  const Vector3 before = rig->RigTransform().Position();
  cutscene->Play(0);
  // Position, field of view and zoom are all moved away from their values while the cutscene runs,
  // so the checks pass only if Stop writes back what held before Play.
  rig->RigTransform().SetPosition(Vector3(5, 5, 5));
  camera->fieldOfView = 20;
  rig->ZoomStep = 10;
  cutscene->Stop();
  EXPECT_EQ(rig->RigTransform().Position(), before);
  EXPECT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_EQ(rig->ZoomStep, 70);
  EXPECT_FALSE(rig->IsSuspended());
  EXPECT_FALSE(director->Enabled());
  EXPECT_FALSE(brain->Enabled());
}

TEST_F(CutsceneCameraTest, DigitKeysActOnlyWithCtrl) {
  StepFrames(3);
  Timelines(3);
  Key(engine::Key::Digit1, true);
  StepFrames(2);
  Key(engine::Key::Digit1, false);
  StepFrames(1);
  EXPECT_FALSE(rig->IsSuspended());
  // Digits count from one and timelines from zero, so Ctrl+3 plays index 2. Ctrl+0 stops the
  // cutscene instead of choosing one.
  Chord(engine::Key::Digit3);
  EXPECT_EQ(director->PlayingAsset()->Name(), "take 2");
  Chord(engine::Key::Digit0);
  EXPECT_FALSE(rig->IsSuspended());
  EXPECT_FALSE(director->IsPlaying());
}

TEST_F(CutsceneCameraTest, FreeFlyMovesBackWhileOnThenGivesTheRigBack) {
  FreeFlyCamera* fly = nullptr;
  {
    engine::Runtime::BuildScope build;
    fly = engine::GameObject::Create("fly")->AddComponent<FreeFlyCamera>();
  }
  StepFrames(3);
  fly->Toggle();
  const Vector3 start = rig->RigTransform().Position();
  // Taken before the flight, so the distance is measured along the direction the rig faced at the
  // start. The dot product then gives 50 units of backward travel over the sixty frames.
  const Vector3 back = -rig->RigTransform().Forward();
  StepFrames(60);
  const Vector3 moved = rig->RigTransform().Position() - start;
  EXPECT_NEAR(Vector3::Dot(moved, back), 50.0f, 0.01f);
  fly->Toggle();
  EXPECT_FALSE(rig->IsSuspended());
  // The rig needs one frame of its own to return from the flown position to the pose derived from
  // its pivot.
  StepFrames(1);
  EXPECT_EQ(rig->RigTransform().Position(), rig->Pivot + rig->GroundOffset());
}

}  // namespace
}  // namespace gamecore

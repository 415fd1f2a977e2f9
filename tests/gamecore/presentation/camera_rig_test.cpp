// The camera rig over a square board with a ground box, at 1/60 s frames: start-up, pans and
// their bounds, pointer, stick and second-player control, the reset, focus moves, orbit and the
// viewport query.
#include "gamecore/presentation/camera_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/presentation/layer_setup.h"
#include "tests/gamecore/interaction/interaction_test_support.h"

namespace gamecore {
namespace {

using engine::Vector3;
constexpr int kGroundLayer = 8;

class CameraRigTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    engine::Layers::SetLayerName(kGroundLayer, LayerSetup::kGroundLayerName);
    InputContextStack::Push(1);
  }
  void Board(bool ground = true) {
    engine::Runtime::BuildScope build;
    engine::GameObject::Create("layers")->AddComponent<LayerSetup>();
    auto* map = engine::GameObject::Create("map")->AddComponent<MapManager>();
    map->minX = map->minY = -20;
    map->maxX = map->maxY = 20;
    if (ground) {
      auto* object = engine::GameObject::Create("ground");
      object->SetLayer(kGroundLayer);
      auto* box = object->AddComponent<engine::Collider>();
      box->size = Vector3(20000, 2, 20000);
      box->center = Vector3(0, -1, 0);
    }
  }
  CameraRig* MakeRig(bool ground = true) {
    Board(ground);
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create("rig");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* rig = object->AddComponent<CameraRig>();
    rig->Rig = object;
    rig->Camera = camera;
    return rig;
  }
  // The pivot's change over one frame.
  Vector3 PivotStep(CameraRig* rig) {
    const Vector3 before = rig->Pivot;
    StepFrames(1);
    return rig->Pivot - before;
  }
  static Vector3 StartForward() { return engine::Quaternion::Euler(50, 0, 0) * Vector3::Forward(); }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraRigTest, WaitsTwoFramesThenRefreshesTheVolumeStackThirtyTimes) {
  CameraRig* rig = MakeRig();
  EXPECT_EQ(CameraRig::Instance(), rig);
  StepFrames(2);
  EXPECT_TRUE(engine::Camera::VolumeStackUpdates().empty());
  StepFrames(40);
  const auto& updates = engine::Camera::VolumeStackUpdates();
  ASSERT_EQ(updates.size(), 30u);
  EXPECT_EQ(updates.front().frame, 3);
  EXPECT_EQ(updates.back().frame, 32);
}

TEST_F(CameraRigTest, HoldingWPansForwardWithTheAcceleration) {
  CameraRig* rig = MakeRig();
  StepFrames(3);
  const float z0 = rig->Pivot.z;
  // The input library reads a key as held from the frame after its press; the hold time counts
  // from the press. 120 frames held: 1/60 × 2 × 50 × (1 + 1.5 × min(t / 1.5, 1)) each.
  Key(engine::Key::W, true);
  StepFrames(121);
  float expected = 0.0f;
  for (int i = 1; i <= 120; ++i) expected += (1.0f / 60.0f) * 2.0f * 50.0f * (1.0f + 1.5f * std::min(i / 90.0f, 1.0f));
  EXPECT_NEAR(rig->Pivot.z - z0, expected, 0.1f);
  EXPECT_NEAR(expected, 388.75f, 0.01f);
  ExpectNear(rig->RigTransform().Position(), rig->Pivot);  // flat ground at 0
}

TEST_F(CameraRigTest, ResetWithoutAnchorsZoomsOutTwentySteps) {
  CameraRig* rig = MakeRig();
  StepFrames(100);  // past 1.5 s since the construction's hold start: full acceleration
  rig->ResetView();
  EXPECT_EQ(rig->ZoomStep, 70);
  // Each compensating pan: 1/60 × 2 × 50 at full acceleration (× 2.5).
  const float pans = 20 * (1.0f / 60.0f) * 2.0f * 50.0f * 2.5f;
  ExpectNear(rig->Pivot, rig->StartPivot - StartForward() * 100.0f + Vector3(0, 0, pans));
}

TEST_F(CameraRigTest, PanBoundsFollowTheViewRay) {
  CameraRig* rig = MakeRig();
  StepFrames(3);
  EXPECT_TRUE(rig->IsPanAllowed(rig->Pivot));
  // Looking up: the forward ray misses the ground.
  rig->RigTransform().SetRotation(engine::Quaternion::Euler(-30, 0, 0));
  EXPECT_FALSE(rig->IsPanAllowed(rig->Pivot));
  // Off the board (far out in +x): toward the origin allowed, away refused.
  rig->RigTransform().SetRotation(engine::Quaternion::Euler(50, 0, 0));
  rig->RigTransform().SetPosition(Vector3(3000, 200, 0));
  EXPECT_TRUE(rig->IsPanAllowed(Vector3(2900, 200, 0)));
  EXPECT_FALSE(rig->IsPanAllowed(Vector3(3100, 200, 0)));
}

TEST_F(CameraRigTest, NoGroundLeavesTheRigAtThePivot) {
  CameraRig* rig = MakeRig(false);
  StepFrames(600);
  EXPECT_FLOAT_EQ(rig->RigTransform().Position().y, rig->Pivot.y);
}

TEST_F(CameraRigTest, PanLockClearsOnlyWithGameplayOnTop) {
  CameraRig* rig = MakeRig();
  StepFrames(3);
  CameraRig::PanLocked() = true;
  InputContextStack::Push(2);
  StepFrames(1);
  EXPECT_TRUE(CameraRig::PanLocked());
  InputContextStack::PopIfTop(2);
  const float z0 = rig->Pivot.z;
  rig->PanForward(1, true);
  EXPECT_EQ(rig->Pivot.z, z0);
  StepFrames(1);
  EXPECT_FALSE(CameraRig::PanLocked());
}

TEST_F(CameraRigTest, EdgeBandsAreFiftyPixelsWideAtTwiceFullHd) {
  engine::Screen::SetResolution(3840, 2160, true);
  CameraRig* rig = MakeRig();
  auto* cursor = engine::GameObject::Create("cursor")->AddComponent<testing::FakeSoftwareCursor>();
  StepFrames(3);
  struct Case {
    Vector3 pointer;
    int x, z;  // sign of the pivot's change
  };
  const Case cases[] = {
      {{49, 1000, 0}, -1, 0},   {{50, 1000, 0}, 0, 0},     // left band
      {{3791, 1000, 0}, 1, 0},  {{3790, 1000, 0}, 0, 0},   // right band
      {{1920, 49, 0}, 0, -1},   {{1920, 50, 0}, 0, 0},     // bottom band pans back
      {{1920, 2111, 0}, 0, 1},  {{1920, 2110, 0}, 0, 0},   // top band pans forward
      {{10, 2150, 0}, -1, 1},                              // a corner pans both ways
      {{-1, 1000, 0}, 0, 0},    {{3840, 1000, 0}, 0, 0},   // outside the window
      {{1920, -1, 0}, 0, 0},    {{1920, 2160, 0}, 0, 0},
  };
  auto sign = [](float v) { return v > 1e-4f ? 1 : v < -1e-4f ? -1 : 0; };
  for (const Case& c : cases) {
    cursor->position = c.pointer;
    const Vector3 step = PivotStep(rig);
    EXPECT_EQ(sign(step.x), c.x) << c.pointer.x << ", " << c.pointer.y;
    EXPECT_EQ(sign(step.z), c.z) << c.pointer.x << ", " << c.pointer.y;
    EXPECT_EQ(step.y, 0.0f);
  }
  // With the right button held no edge pans (it reads held from the frame after its press).
  MouseButton(engine::MouseButton::Right, true);
  cursor->position = Vector3(10, 10, 0);
  StepFrames(1);
  const Vector3 held = PivotStep(rig);
  EXPECT_EQ(held.x, 0.0f);
  EXPECT_EQ(held.z, 0.0f);
  // Without a software cursor the edges do nothing.
  MouseButton(engine::MouseButton::Right, false);
  StepFrames(1);
  runtime().DestroyImmediate(&cursor->GetGameObject());
  const Vector3 none = PivotStep(rig);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.z, 0.0f);
}

TEST_F(CameraRigTest, LeftStickPansOnlyInGamepadMode) {
  CameraRig* rig = MakeRig();
  auto pad = AssignedPad();
  StepFrames(3);
  // A pan from a stick that was just pushed starts a new hold: no acceleration yet, so one frame
  // moves 1/60 × 2 × (|v| × 4) × 50, v the axis as the input library reads it (after the pad's
  // dead zone).
  struct Case {
    bool gamepad;
    float x, y;  // pushed on the pad
    int panX, panZ;
  };
  const float k = (1.0f / 60.0f) * 2.0f * 4.0f * 50.0f;
  const Case cases[] = {
      {true, 0.0f, 0.5f, 0, 1},   {true, 0.0f, -0.5f, 0, -1}, {true, -0.8f, 0.0f, -1, 0},
      {true, 0.8f, 0.0f, 1, 0},   {true, 0.6f, 0.6f, 1, 1},
      {true, 0.0f, 0.29f, 0, 1},  {true, 0.0f, 0.28f, 0, 0},  // read as 0.206 and 0.194
      {true, -0.28f, 0.0f, 0, 0},
      {false, 0.0f, 0.8f, 0, 0},  {false, -0.8f, 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    InputMode::SetMode(c.gamepad);
    Stick(*pad, true, c.x, c.y);
    const Vector3 step = PivotStep(rig);
    const float h = InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftHorizontal);
    const float v = InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftVertical);
    EXPECT_NEAR(step.x, c.panX * std::fabs(h) * k, 1e-3f) << c.gamepad << " " << c.x << ", " << c.y;
    EXPECT_NEAR(step.z, c.panZ * std::fabs(v) * k, 1e-3f) << c.gamepad << " " << c.x << ", " << c.y;
    EXPECT_EQ(std::fabs(step.x) > 0.5f, c.panX != 0);
    EXPECT_EQ(std::fabs(step.z) > 0.5f, c.panZ != 0);
    Stick(*pad, true, 0.0f, 0.0f);
    StepFrames(1);
    EXPECT_FALSE(rig->Moving);
  }
}

TEST_F(CameraRigTest, PanLockHoldsWhileTheStickStaysPushed) {
  CameraRig* rig = MakeRig();
  auto pad = AssignedPad();
  InputMode::SetMode(true);
  StepFrames(3);
  CameraRig::PanLocked() = true;
  Stick(*pad, true, 0.0f, 0.7f);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(PivotStep(rig).z, 0.0f);
  EXPECT_TRUE(CameraRig::PanLocked());
  // Pushed sideways only: the vertical axis is back inside 0.2, so the lock clears and the same
  // update pans.
  Stick(*pad, true, 0.7f, 0.1f);
  EXPECT_GT(PivotStep(rig).x, 0.0f);
  EXPECT_FALSE(CameraRig::PanLocked());
}

TEST_F(CameraRigTest, RightStickZoomGathersFractionalSteps) {
  CameraRig* rig = MakeRig();
  auto pad = AssignedPad();
  StepFrames(3);
  constexpr double dt = 1.0 / 64.0;  // exact steps: 0.75 × 100 / 64 = 1.171875 a frame
  struct Case {
    bool gamepad;
    float v;
    int frames;
    int zoom;  // ZoomStep after the frames, from 70
  };
  const Case cases[] = {
      {true, 0.75f, 8, 79},    // 9.375 steps gathered
      {true, -0.75f, 8, 61},   // 0.375 left over, then 9.375 back: 9 steps out
      {true, 0.4f, 30, 70},    // at most 0.4: no zoom, the fraction is dropped
      {false, 0.75f, 8, 70},   // pointer control of player 0 does not read the right stick
  };
  for (const Case& c : cases) {
    InputMode::SetMode(c.gamepad);
    rig->ZoomStep = 70;
    Stick(*pad, false, 0.0f, c.v);
    StepFrames(c.frames, dt);
    EXPECT_EQ(rig->ZoomStep, c.zoom) << c.gamepad << " " << c.v;
  }
  InputMode::SetMode(true);
  rig->ZoomStep = 109;
  Stick(*pad, false, 0.0f, 1.0f);
  StepFrames(4, dt);
  EXPECT_EQ(rig->ZoomStep, CameraRig::kMaxZoomStep);
}

TEST_F(CameraRigTest, SecondPlayerInPointerModeZoomsWithTheStickAndStillResets) {
  CameraRig* rig = MakeRig();
  rig->PlayerIndex = 1;
  auto pad = engine::InputSystem::AddGamepad();
  InputState::AssignPad(static_cast<InputPlayer>(1), pad);
  auto* cursor = engine::GameObject::Create("cursor")->AddComponent<testing::FakeSoftwareCursor>();
  cursor->position = Vector3(960, 540, 0);
  StepFrames(3);
  const Vector3 start = rig->Pivot;
  // Direction keys, edges, drag and the wheel with the right button do nothing.
  Key(engine::Key::W, true);
  Key(engine::Key::D, true);
  MouseButton(engine::MouseButton::Middle, true);
  MouseButton(engine::MouseButton::Right, true);
  StepFrames(2);
  cursor->position = Vector3(5, 5, 0);
  Scroll(0.0f, 2.0f);
  StepFrames(10);
  ExpectNear(rig->Pivot, start, 1e-6f);
  EXPECT_EQ(rig->ZoomStep, 70);
  Key(engine::Key::W, false);
  Key(engine::Key::D, false);
  MouseButton(engine::MouseButton::Middle, false);
  MouseButton(engine::MouseButton::Right, false);
  // The left stick does not pan outside gamepad mode; the right stick zooms.
  Stick(*pad, true, 0.0f, 0.9f);
  Stick(*pad, false, 0.0f, 0.75f);
  StepFrames(8, 1.0 / 64.0);
  EXPECT_EQ(rig->ZoomStep, 79);
  Stick(*pad, true, 0.0f, 0.0f);
  Stick(*pad, false, 0.0f, 0.0f);
  // The reset key acts.
  Key(engine::Key::End, true);
  StepFrames(1);
  Key(engine::Key::End, false);
  EXPECT_EQ(rig->ZoomStep, 70);
  // So do the free-mode keys.
  Key(engine::Key::LeftCtrl, true);
  Key(engine::Key::F9, true);
  StepFrames(2);
  Key(engine::Key::F9, false);
  StepFrames(1);
  EXPECT_TRUE(rig->FreeMode);
}

TEST_F(CameraRigTest, FocusFliesInOneSecondAndNestedFocusEndsAtTheFirstPose) {
  CameraRig* rig = MakeRig();
  StepFrames(3);
  const Vector3 before = rig->RigTransform().Position();
  const Vector3 f = rig->RigTransform().Forward();
  rig->FocusOn(Vector3(10, 50, 20), true, 180);
  StepFrames(61);
  ExpectNear(rig->RigTransform().Position(), Vector3(10, 0, 20) - f * 180.0f);
  EXPECT_EQ(rig->ZoomStep, 70);
  EXPECT_TRUE(rig->IsSuspended());
  rig->FocusOn(Vector3(-40, 0, 0), false, 100);
  rig->EndFocus(false);
  ExpectNear(rig->RigTransform().Position(), before);
  EXPECT_FALSE(rig->IsSuspended());
}

TEST_F(CameraRigTest, MarkerFocusReturnsByItself) {
  CameraRig* rig = MakeRig();
  StepFrames(3);
  auto* camera = rig->GetComponent<engine::Camera>();
  rig->FocusOn(Vector3(10, 0, 20), true, 300, true, 2.0f, true);
  camera->fieldOfView = 30;
  rig->ZoomStep = 50;
  StepFrames(185);  // ~3.08 s: flying back
  EXPECT_TRUE(rig->IsSuspended());
  EXPECT_EQ(camera->fieldOfView, 30.0f);
  StepFrames(60);  // ~4.08 s
  EXPECT_FALSE(rig->IsSuspended());
  EXPECT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_EQ(rig->ZoomStep, 70);
}

TEST_F(CameraRigTest, OrbitCirclesTheTargetOnGameTime) {
  CameraRig* rig = MakeRig();
  StepFrames(450);  // 7.5 s of game time
  const Vector3 t(30, 0, 40);
  rig->StartOrbit(t, 50, 100);
  ExpectNear(rig->RigTransform().Position(), t + Vector3(0, 50, -100), 0.2f);
  ExpectNear(rig->RigTransform().Forward(), (t + Vector3(0, 25, 0) - rig->RigTransform().Position()).Normalized(), 1e-3f);
}

TEST_F(CameraRigTest, ViewportPositionMirrorsPointsBehind) {
  CameraRig* rig = MakeRig();
  auto* camera = rig->GetComponent<engine::Camera>();
  rig->RigTransform().SetPositionAndRotation(Vector3(), engine::Quaternion::Identity());
  // A world point whose viewport point is (vx, vy, z).
  auto worldAt = [&](float vx, float vy, float z) {
    const float half = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    return Vector3((vx * 2 - 1) * z * half * camera->Aspect(), (vy * 2 - 1) * z * half, z);
  };
  const engine::Vector2 a = rig->ViewportPosition(worldAt(0.3f, 0.6f, -2));
  EXPECT_NEAR(a.x, 0.7f, 1e-4f);
  EXPECT_NEAR(a.y, 0.6f, 1e-4f);
  const engine::Vector2 b = rig->ViewportPosition(worldAt(1.4f, -0.5f, -2));
  EXPECT_NEAR(b.x, -0.7f, 1e-4f);
  EXPECT_NEAR(b.y, 0.25f, 1e-4f);
  rig->Camera = nullptr;
  EXPECT_EQ(rig->ViewportPosition(Vector3(0, 0, 5)).x, 0.0f);
}

TEST_F(CameraRigTest, MissingRigLogsOnceAndStaysOff) {
  ExpectLog(engine::LogType::Error, "CameraRig");
  CameraRig* rig = nullptr;
  {
    engine::Runtime::BuildScope build;
    rig = engine::GameObject::Create("rig")->AddComponent<CameraRig>();
  }
  EXPECT_FALSE(rig->Enabled());
  EXPECT_EQ(CameraRig::Instance(), nullptr);
}

}  // namespace
}  // namespace gamecore

// The pointer controller: picking on a small scene, clicks with the latch and the Enter
// guard, the over-interface test and the cursor lock.
#include "gamecore/interaction/pointer_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/input_mode_detector.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "tests/gamecore/input/allocation_counter.h"
#include "tests/gamecore/interaction/interaction_test_support.h"

namespace gamecore {
namespace {

// Runs a pointer controller against boxes placed in front of a test camera, one simulated frame at
// a time, and reads the outcome from selection slot 0, the hover flag and the targets' own call
// lists. A test builds its scene first, adds the controller, sets cursor, button or mode state,
// and then calls Frame, which advances time and lets the controller act on that state. Input mode,
// context stack and cursor lock are reached through static calls, so set-up puts the gameplay
// context in place and tear-down leaves gamepad mode again.
class PointerControllerTest : public testing::PointingTest {
 protected:
  void SetUp() override {
    PointingTest::SetUp();
    InputContextStack::Push(InputContext::Gameplay);
  }
  void TearDown() override {
    // The mode is held statically, so a test that ends in gamepad mode has to put mouse mode back
    // here; otherwise the next test would start by picking at the screen centre.
    if (InputMode::IsGamepadMode()) InputMode::SetMode(false);
    PointingTest::TearDown();
  }
};

TEST_F(PointerControllerTest, PicksTheNearestEligibleHit) {
  struct Case {
    const char* what;
    std::function<void(PointerControllerTest&)> scene;
    // Name of the object expected in the slot. An empty name means nothing is picked, and the loop
    // then expects IsHovering to be false as well.
    std::string picked;
  };
  // The number given to BoxAt is the box's centre and the hit lies half a unit nearer: 12.5 gives
  // 12.0, and 3001 gives 3000.5, which is still past the limit of 3000.
  const std::vector<Case> cases = {
      {"two hits at 12.0: the first wins",
       [](PointerControllerTest& t) {
         t.BoxAt("First", 12.5f);
         t.BoxAt("Second", 12.5f);
       },
       "First"},
      {"the nearer of two",
       [](PointerControllerTest& t) {
         t.BoxAt("Far", 20.0f);
         t.BoxAt("Near", 8.0f);
       },
       "Near"},
      {"a disabled hover target is skipped",
       [](PointerControllerTest& t) {
         t.BoxAt("Far", 20.0f);
         // Skipping means the search goes on behind the disabled box: of the two left, 14 beats
         // 20. Compare the wall case below, where the nearest hit ends the search.
         t.BoxAt("Disabled", 8.0f)->SetEnabled(false);
         t.BoxAt("Middle", 14.0f);
       },
       "Middle"},
      {"an object without a hover target is eligible",
       [](PointerControllerTest& t) {
         t.BoxAt("Far", 20.0f);
         t.BoxAt<testing::RecordingTarget>("Plain", 8.0f);
       },
       "Plain"},
      {"the nearest hit without a selectable picks nothing",
       [](PointerControllerTest& t) {
         t.BoxAt("Far", 20.0f);
         // The wall has a collider on the pointer layer but no selectable component, so it hides
         // the box at 20 instead of letting the pick through. It is added to the created list by
         // hand because BoxAt did not make it, and DestroyCreated must remove it before the next
         // case.
         auto* wall = engine::GameObject::Create("Wall");
         wall->SetLayer(kPointerLayer);
         wall->GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
         wall->AddComponent<engine::Collider>();
         t.created.push_back(wall);
       },
       ""},
      {"another layer is not considered",
       [](PointerControllerTest& t) {
         t.BoxAt("Far", 20.0f);
         t.BoxAt("OtherLayer", 8.0f)->GetGameObject().SetLayer(0);
       },
       "Far"},
      {"beyond 3000 nothing is hit", [](PointerControllerTest& t) { t.BoxAt("Distant", 3001.0f); }, ""},
  };
  for (const Case& c : cases) {
    c.scene(*this);
    PointerController* controller = AddController();
    Frame();
    EXPECT_EQ(Selected(), c.picked) << c.what;
    EXPECT_EQ(controller->IsHovering(), !c.picked.empty()) << c.what;
    // Clear the scene for the next case.
    slots->ClearAll();
    // The cases share one fixture, so the old controller has to go too, or it would go on picking
    // beside the one the next case adds. The frame after the destroy calls passes before the next
    // scene is built.
    runtime().Destroy(&controller->GetGameObject());
    DestroyCreated();
    Frame();
  }
}

TEST_F(PointerControllerTest, PickingTheSameObjectAgainChangesOnceAndSelectsEachTime) {
  auto* box = BoxAt("Box", 12.5f);
  int changes = 0;
  int entered = 0;
  slots->SelectionChanged.Add(engine::Delegate<void(std::int32_t, SelectableTarget*)>::Lambda(
      slots, [&changes](std::int32_t, SelectableTarget*) { ++changes; }));
  box->HoverEntered.Add(engine::Delegate<void()>::Lambda(box, [&entered] { ++entered; }));
  AddController();
  Frame();
  // The second frame picks the box that is already in the slot: Select runs again, but neither the
  // change event nor the hover event is repeated.
  Frame();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box->selects, 2);
  EXPECT_EQ(entered, 1);
  // A locked slot keeps its object, and the controller still counts as hovering.
  slots->SetLocked(0, true);
  // The lock makes this call do nothing, so no second change is counted and the box stays in the
  // slot through the next frame's pick.
  slots->Clear(0);
  Frame();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Selected(), "Box");
}

TEST_F(PointerControllerTest, InterfaceUnderTheCursorClearsTheSlot) {
  BoxAt("Box", 12.5f);
  PointerController* controller = AddController();
  Frame();
  ASSERT_EQ(Selected(), "Box");
  // The cover changes the static over-interface test at once, but the slot is emptied only when
  // the controller runs in the next frame.
  uiCover->SetActive(true);
  EXPECT_TRUE(PointerController::IsPointerOverUi());
  Frame();
  EXPECT_EQ(Selected(), "");
  EXPECT_FALSE(controller->IsHovering());
  // A hidden pointer is never over the interface.
  cursor->visible = false;
  EXPECT_FALSE(PointerController::IsPointerOverUi());
  // The cover is still active here, so the box comes back purely because the hidden cursor turns
  // the over-interface test off.
  Frame();
  EXPECT_EQ(Selected(), "Box");
}

TEST_F(PointerControllerTest, GamepadModePicksAtTheScreenCentre) {
  BoxAt("Centre", 12.5f);
  AddController();
  cursor->position = {0.0f, 0.0f, 0.0f};  // the corner: nothing there
  Frame();
  EXPECT_EQ(Selected(), "");
  // The cursor stays in the corner, so picking the centre box shows that gamepad mode does not use
  // the cursor position.
  InputMode::SetMode(true);
  Frame();
  EXPECT_EQ(Selected(), "Centre");
}

TEST_F(PointerControllerTest, WithoutTheGamepadPointerNothingIsPickedOrCleared) {
  BoxAt("Box", 12.5f);
  AddController();
  SetGamepadPointerExists(false);
  Frame();
  EXPECT_EQ(Selected(), "");
  SetGamepadPointerExists(true);
  Frame();
  ASSERT_EQ(Selected(), "Box");
  SetGamepadPointerExists(false);
  // The cursor leaves the box while the gamepad pointer is gone. The box stays selected, so a
  // missing pointer makes the controller leave the slot alone rather than treat the frame as a
  // miss.
  cursor->position = {0.0f, 0.0f, 0.0f};
  Frame();
  EXPECT_EQ(Selected(), "Box");
}

TEST_F(PointerControllerTest, UnderAnotherContextOnlyMouseUseClearsTheHover) {
  BoxAt("Box", 12.5f);
  AddController();
  Frame();
  ASSERT_EQ(Selected(), "Box");
  InputContextStack::Push(InputContext::PauseMenu);
  cursor->position = {0.0f, 0.0f, 0.0f};
  Frame();
  EXPECT_EQ(Selected(), "Box");  // neither mouse use nor gameplay: the selection stays
  // The cursor goes back over the box, so the empty slot expected below cannot be explained by a
  // miss.
  cursor->position = {kWidth / 2.0f, kHeight / 2.0f, 0.0f};
  auto* detector = engine::GameObject::Create("Detector")->AddComponent<InputModeDetector>();
  (void)detector;
  MouseButton(engine::MouseButton::Left, true);
  Frame();
  EXPECT_EQ(Selected(), "");  // mouse used under the pause menu: no pick, the hover clears
  MouseButton(engine::MouseButton::Left, false);
  Frame();
  InputContextStack::PopIfTop(InputContext::PauseMenu);
}

TEST_F(PointerControllerTest, LeftPressesWithinTheLatchClickOnce) {
  auto* box = BoxAt("Box", 12.5f);
  std::vector<double> clicks;
  box->Clicked.Add(engine::Delegate<void()>::Lambda(box, [&clicks] { clicks.push_back(engine::Time::UnscaledTime()); }));
  AddController();
  Frame(0.05);
  // Frame moves the clock on before the controller reads it, so the first press of the loop is
  // seen 0.05 s from now. Adding that step makes the first click land at exactly 0.00.
  const double start = engine::Time::UnscaledTime() + 0.05;
  // Frames of 0.05 s: presses at +0.00, +0.10 and +0.35, each released on the next frame.
  const std::vector<int> pressFrames = {0, 2, 7};
  // The loop runs to 8 so that the press of frame 7 is released as well. A release between presses
  // is what makes each one count as a new press.
  for (int frame = 0; frame <= 8; ++frame) {
    const bool press = std::find(pressFrames.begin(), pressFrames.end(), frame) != pressFrames.end();
    const bool release = std::find(pressFrames.begin(), pressFrames.end(), frame - 1) != pressFrames.end();
    if (press) MouseButton(engine::MouseButton::Left, true);
    if (release) MouseButton(engine::MouseButton::Left, false);
    Frame(0.05);
  }
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_NEAR(clicks[0] - start, 0.00, 1e-6);
  EXPECT_NEAR(clicks[1] - start, 0.35, 1e-6);
}

TEST_F(PointerControllerTest, EnterUsedJustBeforeAPressBlocksTheClick) {
  auto* box = BoxAt<testing::RecordingTarget>("Box", 12.5f);
  AddController();
  Frame(0.05);
  // Drops the Select from the first frame, so the list holds just what happens after Enter is
  // marked.
  box->seen.clear();
  KeyBindings::MarkKeyUsed(InputKey::Enter);
  MouseButton(engine::MouseButton::Left, true);
  Frame(0.05);
  MouseButton(engine::MouseButton::Right, true);
  Frame(0.01);
  // The left press comes 0.05 s after Enter and the right press 0.06 s after it. Both are ignored,
  // while picking goes on and adds one Select for each of the two frames.
  EXPECT_EQ(box->seen, (std::vector<std::string>{"Select", "Select"}));
  MouseButton(engine::MouseButton::Left, false);
  MouseButton(engine::MouseButton::Right, false);
  Frame(0.05);
  // This press is seen 0.05 + 0.01 + 0.05 + 0.05 = 0.16 s after Enter, when the guard has run out.
  // The earlier release is needed for it to be a new press.
  MouseButton(engine::MouseButton::Right, true);
  Frame(0.05);
  EXPECT_EQ(box->seen.back(), "Secondary");
}

TEST_F(PointerControllerTest, CursorLockFollowsTheInputModeWhileEnabled) {
  PointerController* controller = AddController();
  // Sets the lock mode that mouse mode goes back to, so the expectation after SetMode(false) does
  // not depend on a default.
  ControlsSettingsPanel::SetCursorLockMode(engine::CursorLockMode::None);
  InputMode::SetMode(true);
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
  InputMode::SetMode(false);
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);
  controller->SetEnabled(false);
  // With the controller disabled, the mode change no longer reaches the cursor, which keeps the
  // lock state it had before.
  InputMode::SetMode(true);
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);
}

TEST_F(PointerControllerTest, CameraFallsBackToTheInterfaceViewCamera) {
  BoxAt("Box", 12.5f);
  PointerController* controller = AddController();
  Frame();
  EXPECT_EQ(controller->GetCamera(), camera);
  auto* view = engine::GameObject::Create("View");
  // The view stands 100 units to the side, so a pick through it misses the box at x 0, and the
  // change of camera shows in the slot too.
  view->GetTransform().SetPosition({100.0f, 0.0f, -0.3f});
  auto* viewCamera = view->AddComponent<engine::Camera>();
  engine::GameObject::Create("UiRoot")->AddComponent<UiRoot>()->CameraObject = view;
  // Turning off the main camera's object is what brings in the fallback: the controller then takes
  // the camera component of the object that UiRoot names.
  camera->GetGameObject().SetActive(false);
  Frame();
  EXPECT_EQ(controller->GetCamera(), viewCamera);
  EXPECT_EQ(Selected(), "");  // the view camera looks past the box
}

TEST_F(PointerControllerTest, PickingAllocatesNothingPerFrame) {
  BoxAt("Box", 12.5f);
  // Stands on the same line as the first box, so each pick has two hits to compare.
  BoxAt("Behind", 20.0f);
  PointerController* controller = AddController();
  Frame();
  Frame();
  ASSERT_EQ(Selected(), "Box");
  // Created after two full frames, so whatever the first picks allocate is not counted and only
  // the repeated calls are measured.
  testing::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(controller->Pick({kWidth / 2.0f, kHeight / 2.0f, 0.0f}, controller->LayerMask()));
    EXPECT_FALSE(PointerController::IsPointerOverUi());
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace gamecore

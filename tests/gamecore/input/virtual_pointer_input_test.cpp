// Tests of the gamepad pointer: movement with enter and exit, click on press, drags, the
// frame hook and the keyboard opener.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/input_field.h"
#include "gamecore/input/cursor_visibility_gate.h"
#include "gamecore/input/pointer_frame_hook.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/input/ui_test_support.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore::testing {
namespace {

using Log = std::vector<std::string>;

class CountingHook : public PointerFrameHook {
 public:
  int calls = 0;
  void OnPointerFrame() override { ++calls; }
};

class VirtualPointerInputTest : public UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    cursor = content::BuildSoftwareCursor();
    pointer = content::BuildGamepadPointer();
    pointer->SetEnabled(true);
    Frame();  // Start makes the pointer's event data
    a = Box("A", 100, 100, 200, 200);
    b = Box("B", 400, 100, 200, 200);
  }
  // A frame, then the pointer's step on that frame's input sets.
  void Step() {
    Frame();
    pointer->ProcessPointer();
  }
  void Press() {
    MouseButton(engine::MouseButton::Left, true);
    Step();
  }
  void Release() {
    MouseButton(engine::MouseButton::Left, false);
    Step();
  }

  SoftwareCursor* cursor = nullptr;
  VirtualPointerInput* pointer = nullptr;
  EventRecorder* a = nullptr;
  EventRecorder* b = nullptr;
};

TEST_F(VirtualPointerInputTest, EnablingCentresAndMoveToClampsToTheWindow) {
  EXPECT_FLOAT_EQ(pointer->Position.x, 960.0f);
  EXPECT_FLOAT_EQ(pointer->Position.y, 540.0f);
  pointer->MoveTo(-5.0f, 99999.0f);
  EXPECT_FLOAT_EQ(pointer->Position.x, 0.0f);
  EXPECT_FLOAT_EQ(pointer->Position.y, 1080.0f);
  // The cursor follows the pointer.
  EXPECT_FLOAT_EQ(cursor->GetPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(cursor->GetPosition().y, 1080.0f);
}

TEST_F(VirtualPointerInputTest, EnterOnceExitWhenLeftAndDestroyedObjectsAreForgotten) {
  pointer->MoveTo(150, 150);
  pointer->MoveTo(160, 170);
  EXPECT_EQ(TakeLog(), (Log{"enter:A"}));
  pointer->MoveTo(450, 150);
  EXPECT_EQ(TakeLog(), (Log{"enter:B", "exit:A"}));
  ASSERT_EQ(pointer->HoveredObjects.size(), 1u);
  runtime().DestroyImmediate(&b->GetGameObject());
  pointer->MoveTo(10, 10);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_TRUE(pointer->HoveredObjects.empty());
}

TEST_F(VirtualPointerInputTest, APressOverEmptySpaceSendsNothingAndSkipsHoldAndRelease) {
  pointer->MoveTo(10, 10);
  TakeLog();
  Press();
  Step();
  Release();
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_FALSE(pointer->Dragging);
}

TEST_F(VirtualPointerInputTest, PressAndReleaseInPlaceClickOnceOnPressWithoutDrag) {
  pointer->MoveTo(150, 150);
  TakeLog();
  Press();
  EXPECT_EQ(TakeLog(), Log{"click:A"});
  Step();
  Release();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(VirtualPointerInputTest, PressMoveRestBeginsOnceDragsEachHeldFrameAndEnds) {
  pointer->MoveTo(150, 150);
  Press();
  TakeLog();
  pointer->MoveTo(170, 150);
  Step();
  Step();  // resting away from the press point still drags
  Step();
  EXPECT_EQ(TakeLog(), (Log{"begin-drag:A", "drag:A", "drag:A"}));
  EXPECT_TRUE(pointer->Dragging);
  Release();
  EXPECT_EQ(TakeLog(), Log{"end-drag:A"});
  EXPECT_FALSE(pointer->Dragging);
}

// Drives the pointer like the game manager: the pointer's step, then the input step.
class PointerFirstDriver : public engine::Component {
 public:
  engine::Ref<VirtualPointerInput> pointer;
 protected:
  void Update() override {
    if (VirtualPointerInput* p = pointer.Get()) p->ProcessPointer();
    InputState::Update();
  }
};

TEST_F(VirtualPointerInputTest, ADragTargetDestroyedWhileHeldEndsTheDragAndInputGoesOn) {
  // Replace the test driver by the game manager's order.
  for (engine::GameObject* root : runtime().Roots()) {
    if (root->Name() == "Input driver") runtime().DestroyImmediate(root);
  }
  engine::GameObject::Create("Game driver")->AddComponent<PointerFirstDriver>()->pointer = pointer;
  pointer->MoveTo(150, 150);
  MouseButton(engine::MouseButton::Left, true);
  Frame();
  Frame();  // the press is processed
  pointer->MoveTo(170, 150);
  Frame();  // begin-drag
  ASSERT_TRUE(pointer->Dragging);
  runtime().DestroyImmediate(&a->GetGameObject());
  Frame();
  EXPECT_FALSE(pointer->Dragging);
  EXPECT_EQ(pointer->DragTarget.Get(), nullptr);
  MouseButton(engine::MouseButton::Left, false);
  Key(engine::Key::Space, true);
  Frame();
  Frame();
  EXPECT_TRUE(InputState::IsKeyHeld(engine::Key::Space));  // the sets still update
  EXPECT_EQ(harness().CountLogs(engine::LogType::Exception, ""), 0);
  // A drag to a live target still runs.
  pointer->MoveTo(450, 150);
  TakeLog();
  MouseButton(engine::MouseButton::Left, true);
  Frame();
  Frame();
  pointer->MoveTo(470, 150);
  Frame();
  MouseButton(engine::MouseButton::Left, false);
  Frame();
  Frame();
  EXPECT_EQ(TakeLog(), (Log{"click:B", "begin-drag:B", "drag:B", "end-drag:B"}));
}

TEST_F(VirtualPointerInputTest, InGamepadModeTheHiddenCursorStopsAfterTheFrameHook) {
  CountingHook hook;
  pointer->SetFrameHook(&hook);
  InputMode::SetMode(true);  // enables the pointer
  Frame();                   // the cursor hides itself
  EXPECT_FALSE(cursor->IsPointerVisible());
  pointer->MoveTo(150, 150);
  TakeLog();
  Press();
  EXPECT_EQ(hook.calls, 1);
  EXPECT_TRUE(TakeLog().empty());
  pointer->SetEnabled(false);
  pointer->ProcessPointer();
  EXPECT_EQ(hook.calls, 1);
}

TEST_F(VirtualPointerInputTest, TheConfirmButtonDrivesThePointerLikeTheMouse) {
  auto pad = AssignedPad();
  pointer->MoveTo(150, 150);
  TakeLog();
  // Without a platform the confirm button is the east face.
  PadButton(*pad, engine::GamepadButton::East, true);
  Step();
  pointer->MoveTo(180, 150);
  Step();
  PadButton(*pad, engine::GamepadButton::East, false);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"click:A", "begin-drag:A", "end-drag:A"}));
}

TEST_F(VirtualPointerInputTest, OpenKeyboardForOnANativeTextPlatformOnlyStoresTheTarget) {
  FakePlatformBackend backend;
  backend.nativeTextInput = true;
  PlatformServices::Register(&backend);
  auto* field = engine::GameObject::Create("Field")->AddComponent<engine::ui::InputField>();
  events->SetSendNavigationEvents(false);
  pointer->OpenKeyboardFor(field);  // no keyboard instance: it is not asked for
  EXPECT_EQ(pointer->KeyboardTarget.Get(), field);
  EXPECT_TRUE(events->SendNavigationEvents());
  PlatformServices::Reset();
}

}  // namespace
}  // namespace gamecore::testing

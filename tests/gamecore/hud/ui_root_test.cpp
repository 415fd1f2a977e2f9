// UiRoot: the gamepad hint shows only in gamepad presentation, with gameplay on top, the camera
// object active and idle mode off; without the hint or the camera object nothing happens.
#include "gamecore/hud/ui_root.h"

#include <gtest/gtest.h>

#include "gamecore/hud/idle_timeout.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {
namespace {

class UiRootTest : public LevelHudTest {
 protected:
  void SetUp() override {
    LevelHudTest::SetUp();
    engine::GameObject* object = engine::GameObject::Create("UI Root");
    object->SetActive(false);
    root = object->AddComponent<UiRoot>();
    root->GamepadHint = engine::GameObject::Create("Hint", object);
    camera = engine::GameObject::Create("Camera");
    root->CameraObject = camera;
    object->SetActive(true);
    idleObject = engine::GameObject::Create("Idle");
    idle = idleObject->AddComponent<IdleTimeout>();
    idle->SetEnabled(false);  // only its flag is read
  }
  bool HintShown() const { return root->GamepadHint->ActiveSelf(); }

  UiRoot* root = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* idleObject = nullptr;
  IdleTimeout* idle = nullptr;
};

TEST_F(UiRootTest, TheGamepadHintShowsOnlyWhileItApplies) {
  EXPECT_EQ(UiRoot::Instance(), root);
  SwitchPresentation(false);
  EXPECT_FALSE(HintShown());
  SwitchPresentation(true);
  EXPECT_TRUE(HintShown());
  InputContextStack::Push(InputContext::PauseMenu);
  EXPECT_FALSE(HintShown());
  InputContextStack::PopIfTop(InputContext::PauseMenu);
  EXPECT_TRUE(HintShown());
  camera->SetActive(false);
  root->UpdateGamepadHint();
  EXPECT_FALSE(HintShown());
  camera->SetActive(true);
  idle->idleModeActive = true;
  root->UpdateGamepadHint();
  EXPECT_FALSE(HintShown());
  idle->idleModeActive = false;
  root->UpdateGamepadHint();
  EXPECT_TRUE(HintShown());
  // Without a camera object the hint is left as it is.
  root->CameraObject = engine::Ref<engine::GameObject>();
  SwitchPresentation(false);
  EXPECT_TRUE(HintShown());
}

}  // namespace
}  // namespace gamecore::testing

// The game manager's back handling: Escape or the cancel button closes the text submit dialog
// only while the dialog's input context is on top.
#include "gamecore/core/game_manager.h"

#include <gtest/gtest.h>

#include "content/input/input_ui.h"
#include "content/platform/account_ui.h"
#include "engine/core/game_object.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/platform/text_submit_dialog.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore {
namespace {

class GameManagerTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    content::BuildEventSystem();
    content::BuildPromptIcons();
    dialog = content::BuildTextSubmitDialog();
    engine::GameObject::Create("game")->AddComponent<GameManager>();
    pad = AssignedPad();
    InputContextStack::Push(1);
    StepFrames(1, 0.2);
  }
  void Tap(bool escape, bool cancel) {
    if (escape) Key(engine::Key::Escape, true);
    if (cancel) PadButton(*pad, engine::GamepadButton::South, true);  // cancel of the default layout
    Frame();
    if (escape) Key(engine::Key::Escape, false);
    if (cancel) PadButton(*pad, engine::GamepadButton::South, false);
    Frame();
  }

  TextSubmitDialog* dialog = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
};

TEST_F(GameManagerTest, BackClosesTheTextSubmitDialogWhileItsContextIsOnTop) {
  struct Case {
    bool otherContextOnTop, escape, cancel, closed;
  };
  const Case cases[] = {
      {false, true, false, true},  {false, false, true, true}, {false, false, false, false},
      {true, true, false, false},  {true, false, true, false},
  };
  for (const Case& c : cases) {
    int closes = 0;
    dialog->Show("topic", [&closes] { ++closes; });
    if (c.otherContextOnTop) InputContextStack::Push(2);
    Tap(c.escape, c.cancel);
    EXPECT_EQ(dialog->IsOpen(), !c.closed) << c.otherContextOnTop << c.escape << c.cancel;
    EXPECT_EQ(closes, c.closed ? 1 : 0);
    if (c.otherContextOnTop) InputContextStack::PopIfTop(2);
    if (dialog->IsOpen()) dialog->Close();
    EXPECT_EQ(InputContextStack::GetCurrent(), 1);
  }
}

}  // namespace
}  // namespace gamecore

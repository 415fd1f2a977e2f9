// Tests of the confirm panel: submit input hands over the field's text after the close, not
// while the on-screen keyboard is open; the closing frame; the cancel button.
#include "gamecore/hud/confirm_panel.h"

#include <string>
#include <vector>

#include "content/hud/dialog_ui.h"
#include "content/input/input_ui.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/interaction/input_context_stack.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

class ConfirmPanelTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    content::BuildEventSystem();
    panel = content::BuildConfirmPanel();
    Frame();
  }
  void Show() {
    panel->Show("Name", "Enter a name", "start", "Ok", "Cancel",
                [this](const std::string& text) {
                  closedWhenRun = !panel->panelCanvas->Enabled() && !panel->panelRoot->ActiveSelf();
                  texts.push_back(text);
                },
                [this] { texts.push_back("cancel"); });
  }
  void Press(engine::Key key) {
    Key(key, true);
    Frame();
    Key(key, false);
  }
  ConfirmPanel* panel = nullptr;
  std::vector<std::string> texts;
  bool closedWhenRun = false;
};

TEST_F(ConfirmPanelTest, EnterHandsOverTheFieldsTextAfterTheClose) {
  Show();
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->inputField->Text(), "start");
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Base);  // no context of its own
  panel->inputField->SetText("typed");
  Press(engine::Key::Enter);  // the first update after the show takes it
  EXPECT_EQ(texts, std::vector<std::string>{"typed"});
  EXPECT_TRUE(closedWhenRun);
  EXPECT_TRUE(panel->IsOpen());  // the closing frame only
  Frame();
  EXPECT_FALSE(panel->IsOpen());
}

TEST_F(ConfirmPanelTest, ThePadsWestFaceSubmitsOnlyOnceTheKeyboardIsClosed) {
  auto pad = AssignedPad();
  content::BuildOnScreenKeyboard();
  Show();
  OnScreenKeyboard::Instance()->Opened = true;
  PadButton(*pad, engine::GamepadButton::West, true);
  Frame();
  PadButton(*pad, engine::GamepadButton::West, false);
  Press(engine::Key::Enter);
  EXPECT_TRUE(texts.empty());
  OnScreenKeyboard::Instance()->Opened = false;
  PadButton(*pad, engine::GamepadButton::West, true);
  Frame();
  EXPECT_EQ(texts, std::vector<std::string>{"start"});
}

TEST_F(ConfirmPanelTest, OneButtonWithoutASecondLabelAndCancelRunsTheSecondCallback) {
  panel->Show("T", "m", "", "Ok", "", nullptr, nullptr);
  EXPECT_FALSE(panel->secondButtonRoot->ActiveSelf());
  panel->Show("", "", "", "Ok", "Cancel", nullptr, nullptr);  // ignored: the first stays
  EXPECT_FALSE(panel->secondButtonRoot->ActiveSelf());
  Show();  // replaces the first
  EXPECT_TRUE(panel->secondButtonRoot->ActiveSelf());
  panel->OnSecondButton();
  EXPECT_EQ(texts, std::vector<std::string>{"cancel"});
  Show();
  panel->Close();
  StepFrames(2);
  EXPECT_EQ(texts.size(), 1u);
  EXPECT_FALSE(panel->IsOpen());
}

}  // namespace
}  // namespace gamecore::testing

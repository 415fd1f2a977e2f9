// Tests of the message dialog: opening, the confirm delay, closing frames, queued shows, the
// back action, glyphs, and the input context when other contexts cover the dialog.
#include "gamecore/hud/message_dialog.h"

#include <string>
#include <vector>

#include "content/hud/dialog_ui.h"
#include "content/input/input_ui.h"
#include "engine/core/time.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

// Drives a real message dialog frame by frame and checks what it shows, which callbacks run and
// what it leaves on the input context stack. Each test starts with gameplay on top of the stack; a
// show adds the dialog's context and an answer takes it away again. Answers arrive either as an
// Enter press, which is subject to the opening delay, or by calling the button methods directly.
// Callbacks append to a shared list, so its content and order prove which button ran and how
// often.
constexpr std::int32_t kGameplay = InputContext::Gameplay;
constexpr std::int32_t kDialog = InputContext::MessageDialog;
constexpr std::int32_t kCover = 4;  // the results screen's context

class MessageDialogTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    dialog = content::BuildMessageDialog();
    InputContextStack::Push(kGameplay);
    Frame();
  }
  // Holds Enter for exactly one frame. The release is only queued here and no frame follows it, so
  // a second press needs no extra frame from the caller.
  void PressEnter() {
    Key(engine::Key::Enter, true);
    Frame();
    Key(engine::Key::Enter, false);
  }
  static std::int32_t Now() { return static_cast<std::int32_t>(engine::Time::FrameCount()); }
  // Records "a:yes" or "a:no" for the text "a". The text is captured by value because a queued
  // show may run its callback long after this call returns.
  void ShowYesNo(const std::string& text) {
    dialog->ShowYesNo("T", text, "Yes", "No", [this, text] { answers.push_back(text + ":yes"); },
                      [this, text] { answers.push_back(text + ":no"); });
  }
  std::string Shown() const { return dialog->messageText->GetText(); }

  MessageDialog* dialog = nullptr;
  std::vector<std::string> answers;
};

// With the show in frame F, the press in F+1 is refused, F+2 passes idle, and the press in F+3 is
// taken; that frame is G.
TEST_F(MessageDialogTest, ConfirmIsRefusedInTheOpeningFramesAndRunsOnceAfterTheClose) {
  ShowYesNo("a");  // shown in F
  EXPECT_EQ(InputContextStack::GetCurrent(), kDialog);
  EXPECT_TRUE(dialog->panelRoot->ActiveSelf());
  PressEnter();  // F+1: refused
  Frame();       // F+2 without a press
  EXPECT_TRUE(dialog->panelRoot->ActiveSelf());
  EXPECT_TRUE(answers.empty());

  bool closedWhenRun = false;
  // Replaces the callback that ShowYesNo stored, so "first" is recorded instead of "a:yes". It
  // looks at the panel and the stack from inside the call, which proves the close is finished
  // before the callback runs.
  dialog->onFirst = [&] {
    closedWhenRun = !dialog->panelRoot->ActiveSelf() && InputContextStack::GetCurrent() == kGameplay;
    answers.push_back("first");
  };
  PressEnter();  // taken: closed in G
  EXPECT_EQ(answers, std::vector<std::string>{"first"});
  EXPECT_TRUE(closedWhenRun);
  // Closing marks both answer keys as used, though only Enter was pressed, so other readers of
  // those keys can ignore the same press.
  EXPECT_TRUE(KeyBindings::WasKeyUsedRecently(engine::Key::Enter));
  EXPECT_TRUE(KeyBindings::WasKeyUsedRecently(engine::Key::Escape));
  EXPECT_TRUE(dialog->IsOpen());  // G
  Frame();
  EXPECT_TRUE(dialog->IsOpen());  // G+1
  Frame();
  EXPECT_FALSE(dialog->IsOpen());  // G+2
  EXPECT_TRUE(dialog->onFirst);    // kept after the close
  // The callback is still stored, so this press shows that a closed dialog ignores Enter rather
  // than merely having nothing to run.
  PressEnter();
  EXPECT_EQ(answers.size(), 1u);
}

// Pins the lower bound of the delay: one idle frame is F+1, and the press lands in F+2, the first
// frame that accepts it.
TEST_F(MessageDialogTest, ConfirmFromTheSecondFrameAfterOpening) {
  ShowYesNo("a");
  Frame();
  PressEnter();  // F+2
  EXPECT_EQ(answers, std::vector<std::string>{"a:yes"});
}

TEST_F(MessageDialogTest, AShowWhileOpenWaitsUntilTwoFramesAfterTheClose) {
  ShowYesNo("a");
  // Queued, not merged: the dialog keeps showing "a" and its callbacks until that is answered.
  ShowYesNo("b");
  EXPECT_EQ(Shown(), "a");
  Frame();
  dialog->OnSecondButton();  // closed in G
  const std::int32_t closed = Now();
  EXPECT_EQ(answers, std::vector<std::string>{"a:no"});
  while (Shown() != "b" && Now() < closed + 5) Frame();
  // The loop above gives up after five frames, so a show that never comes fails here instead of
  // hanging.
  EXPECT_EQ(Now(), closed + 2);
  EXPECT_EQ(InputContextStack::GetCurrent(), kDialog);
  // Called in the very frame "b" appeared. The opening delay guards the key press, not the button
  // methods.
  dialog->OnFirstButton();
  EXPECT_EQ(InputContextStack::GetCurrent(), kGameplay);
  EXPECT_EQ(answers, (std::vector<std::string>{"a:no", "b:yes"}));
}

// A show made inside a callback differs from one made while open: the dialog has already closed,
// so it opens in the same frame without the two-frame wait.
TEST_F(MessageDialogTest, ACallbacksShowOpensAtOnce) {
  dialog->ShowMessage("T", "a", [this] { ShowYesNo("from callback"); });
  dialog->OnFirstButton();
  EXPECT_EQ(Shown(), "from callback");
  EXPECT_TRUE(dialog->panelRoot->ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), kDialog);
  // The stamp is one frame ahead, matching the refusal of a press in F+1 and its acceptance in
  // F+2.
  EXPECT_EQ(dialog->inputFrameStamp, Now() + 1);
}

TEST_F(MessageDialogTest, CloseRunsNeitherCallbackAndAnEmptyTextDoesNothing) {
  dialog->Show("T", "", "Yes", "", nullptr, [this] { answers.push_back("x"); }, nullptr, 0);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(InputContextStack::GetCurrent(), kGameplay);
  ShowYesNo("a");
  dialog->Close();
  EXPECT_EQ(InputContextStack::GetCurrent(), kGameplay);
  StepFrames(3);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(MessageDialogTest, ButtonsAndPictureFollowTheArguments) {
  ShowYesNo("two");
  EXPECT_TRUE(dialog->secondButtonRoot->ActiveSelf());
  EXPECT_EQ(dialog->secondLabel->GetText(), "No");
  EXPECT_FALSE(dialog->image->Enabled());
  dialog->Close();
  // Lets the closing frames pass; a show before that would be queued and the checks below would
  // still see the old dialog.
  StepFrames(2);
  engine::ui::Sprite* picture = engine::ui::Sprite::Create("picture");
  dialog->Show("T", "beside", "Ok", "", picture, nullptr, nullptr, 0);
  EXPECT_TRUE(dialog->firstButtonRoot->ActiveSelf());
  EXPECT_FALSE(dialog->secondButtonRoot->ActiveSelf());
  // With a picture the text moves to the side field and the centre field is emptied, so the
  // message never appears twice.
  EXPECT_EQ(dialog->messageText->GetText(), "");
  EXPECT_EQ(dialog->sideMessageText->GetText(), "beside");
  EXPECT_TRUE(dialog->image->Enabled());
  EXPECT_EQ(dialog->image->GetSprite(), picture);
}

TEST_F(MessageDialogTest, GlyphsFollowThePresentationAndTheConfirmLayout) {
  // The icons must exist before the dialog starts, so the one from SetUp is replaced by a second
  // dialog built after them.
  content::BuildPromptIcons();
  dialog = content::BuildMessageDialog();  // the instance now has glyph sources at its start
  Frame();
  ShowYesNo("a");
  EXPECT_EQ(dialog->firstGlyph->GetSprite()->Name(), "keys/Enter");
  EXPECT_EQ(dialog->secondGlyph->GetSprite()->Name(), "keys/Escape");
  for (const bool standard : {true, false}) {
    // The first query selects the confirm layout: true puts confirm on the south button and cancel
    // on the east one, false swaps them.
    CoreHelpers::SetPlatformQueries({[standard] { return standard; }, [] { return false; }});
    InputMode::SetMode(true);
    ControlsSettingsPanel::ControlsChanged().Raise();
    const std::string first = dialog->firstGlyph->GetSprite()->Name();
    const std::string second = dialog->secondGlyph->GetSprite()->Name();
    EXPECT_TRUE(first.ends_with(standard ? "SouthButton" : "EastButton")) << first;
    EXPECT_TRUE(second.ends_with(standard ? "EastButton" : "SouthButton")) << second;
  }
  InputMode::SetMode(false);
  ControlsSettingsPanel::ControlsChanged().Raise();
  EXPECT_EQ(dialog->firstGlyph->GetSprite()->Name(), "keys/Enter");
}

// A results screen (or a sequence) pushed over an open dialog: a show queues; once both are
// answered and the cover leaves, gameplay is on top again.
TEST_F(MessageDialogTest, ACoverOverAnOpenDialogLeavesNoContextBehind) {
  ShowYesNo("a");
  InputContextStack::Push(kCover);
  ShowYesNo("b");
  EXPECT_EQ(Shown(), "a");
  Frame();
  PressEnter();  // answers a under the cover
  EXPECT_EQ(answers, std::vector<std::string>{"a:yes"});
  // The stack is gameplay, dialog, cover. The dialog's own entry lies under the cover and cannot
  // be popped yet, so it is counted as owed.
  EXPECT_EQ(dialog->CoveredContexts(), 1);
  StepFrames(2);
  ASSERT_EQ(Shown(), "b");
  EXPECT_EQ(InputContextStack::GetCurrent(), kDialog);
  dialog->OnFirstButton();
  EXPECT_EQ(InputContextStack::GetCurrent(), kCover);
  InputContextStack::PopIfTop(kCover);
  // Gameplay comes back at once because the buried dialog entry goes together with the cover,
  // which brings the count back to 0.
  EXPECT_EQ(InputContextStack::GetCurrent(), kGameplay);
  EXPECT_EQ(dialog->CoveredContexts(), 0);
  EXPECT_EQ(answers, (std::vector<std::string>{"a:yes", "b:yes"}));
  // Base underneath proves that no further dialog entry was left lower in the stack.
  InputContextStack::PopIfTop(kGameplay);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Base);
}

TEST_F(MessageDialogTest, ACoverThatLeavesBeforeTheAnswerKeepsTheDialogOnTop) {
  ShowYesNo("a");
  InputContextStack::Push(kCover);
  InputContextStack::PopIfTop(kCover);
  EXPECT_EQ(InputContextStack::GetCurrent(), kDialog);
  dialog->OnFirstButton();
  EXPECT_EQ(InputContextStack::GetCurrent(), kGameplay);
}

// Only one dialog entry may exist afterwards: a second push would leave the dialog's context on
// top once the answer had popped one.
TEST_F(MessageDialogTest, ALeftOverDialogContextIsShownOnWithoutASecondPush) {
  InputContextStack::Push(kDialog);
  ShowYesNo("a");  // not re-deferred without end
  EXPECT_TRUE(dialog->panelRoot->ActiveSelf());
  dialog->OnFirstButton();
  EXPECT_EQ(InputContextStack::GetCurrent(), kGameplay);
}

}  // namespace
}  // namespace gamecore::testing

// The launcher page's back input: Escape or the cancel button go back one level at a time,
// nothing while the on-screen keyboard is open, and Escape not right after another use.
#include "gamecore/platform/account_launcher_page.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/input/input_ui.h"
#include "engine/core/game_object.h"
#include "gamecore/interaction/key_bindings.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore {
namespace {

// Feeds key and gamepad input into a launcher page with one linked sub-page and reads how far back
// each tap takes it. SetUp builds the event system, the on-screen keyboard and the page with its
// panels, then shows the page. Going back has two levels: an open child is closed first, and only
// a page without a child raises its close event, which the listener counts in closes. The tests
// vary what stands in the way, namely the keyboard's Opened flag and a recent use of Escape.
class AccountLauncherPageTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    content::BuildEventSystem();
    keyboard = content::BuildOnScreenKeyboard();
    pad = AssignedPad();
    auto* pageObject = engine::GameObject::Create("launcher");
    // Inactive while its panels and button are attached, so the page wakes up with its references
    // set.
    pageObject->SetActive(false);
    page = pageObject->AddComponent<AccountLauncherPage>();
    page->HomePanel = engine::GameObject::Create("home", pageObject)->AddComponent<ScreenPanelBase>();
    auto* buttonObject = engine::GameObject::Create("open", &page->HomePanel->GetGameObject());
    page->OpenButton = buttonObject->AddComponent<FormButton>();
    page->OpenButton->Button = buttonObject->AddComponent<engine::ui::Button>();
    page->LinkedPage = engine::GameObject::Create("linked", pageObject)->AddComponent<ScreenPanelBase>();
    page->SubPanels = {page->LinkedPage};
    // The lambda keeps its own share of the counter, so the count stays valid as long as the
    // delegate does.
    page->AddListener(engine::Delegate<void()>::Lambda([count = closes] { ++*count; }));
    page->Show();
    StepFrames(1, 0.2);  // Escape counts as just used at start-up
  }
  // Press and release get a frame each: the page sees one fresh press, and the next tap starts
  // from a released key.
  void TapEscape() {
    Key(engine::Key::Escape, true);
    Frame();
    Key(engine::Key::Escape, false);
    Frame();
  }
  void TapCancel() {
    PadButton(*pad, engine::GamepadButton::South, true);  // cancel of the default confirm layout
    Frame();
    PadButton(*pad, engine::GamepadButton::South, false);
    Frame();
  }

  OnScreenKeyboard* keyboard = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
  AccountLauncherPage* page = nullptr;
  std::shared_ptr<int> closes = std::make_shared<int>(0);
};

// Escape takes the inner level and cancel the outer one: closes stays 0 while the child goes, then
// becomes 1.
TEST_F(AccountLauncherPageTest, TheButtonOpensTheLinkedPageAndBackClosesItFirst) {
  page->OpenButton->Button->OnClick().Raise();
  ASSERT_EQ(page->Child.Get(), page->LinkedPage.Get());
  TapEscape();
  EXPECT_FALSE(page->HasChild());
  EXPECT_EQ(*closes, 0);
  TapCancel();
  EXPECT_EQ(*closes, 1);
}

TEST_F(AccountLauncherPageTest, WhileTheKeyboardIsOpenNeitherEscapeNorCancelActs) {
  page->OpenLinkedPage();
  keyboard->Opened = true;
  TapEscape();
  TapCancel();
  EXPECT_TRUE(page->HasChild());
  // The same cancel tap works once Opened is false, which shows that the keyboard held the earlier
  // taps back.
  keyboard->Opened = false;
  TapCancel();
  EXPECT_FALSE(page->HasChild());
}

TEST_F(AccountLauncherPageTest, AnEscapeUsedRightBeforeIsSkippedButCancelStillGoesBack) {
  page->OpenLinkedPage();
  // No frame may pass between the mark and the press, or the earlier use would no longer be
  // recent.
  KeyBindings::MarkKeyUsed(engine::Key::Escape);
  Key(engine::Key::Escape, true);
  Frame();
  EXPECT_TRUE(page->HasChild());
  Key(engine::Key::Escape, false);
  Frame();
  TapCancel();
  EXPECT_FALSE(page->HasChild());
}

}  // namespace
}  // namespace gamecore

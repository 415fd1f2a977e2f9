// The game manager's back handling: Escape or the cancel button closes the text submit dialog
// only while the dialog's input context is on top.
#include "gamecore/core/game_manager.h"

#include <gtest/gtest.h>

#include "content/input/input_ui.h"
#include "content/platform/account_ui.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/input_context.h"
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

namespace gamecore {
namespace {

// Each focus change reports once to the session reporter and raises the event with "lost".
TEST_F(GameManagerTest, FocusChangesRaiseTheEventOncePerChange) {
  GameManager* manager = GameManager::Instance();
  std::vector<bool> raised;
  auto subscription = manager->focusChanged.Subscribe(
      engine::Delegate<void(bool)>::Lambda([&raised](bool lost) { raised.push_back(lost); }));
  engine::Application::SetFocused(false);
  Frame();
  engine::Application::SetFocused(true);
  Frame();
  Frame();
  engine::Application::SetFocused(false);
  Frame();
  // The fixture's first frames already saw focus (had focus starts false): one raise with false.
  EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
  subscription.Unsubscribe();
  engine::Application::SetFocused(true);
}

// The back action by the context on top: whether the press was used.
TEST_F(GameManagerTest, HandleBackByContextOnTop) {
  struct Case {
    std::int32_t context;
    bool handled;
  };
  const Case cases[] = {
      {InputContext::Base, false},          {InputContext::EventSequence, false},
      {InputContext::RadialMenu, false},    {InputContext::Credits, false},
      {InputContext::DevConsole, true},     {InputContext::MessageDialog, true},
      {InputContext::LevelComplete, true},  {InputContext::EditorSettings, true},
      {InputContext::CellInspector, true},  {InputContext::TextPanel, true},
  };
  for (const Case& c : cases) {
    InputContextStack::Push(c.context);
    EXPECT_EQ(GameManager::Instance()->HandleBack(), c.handled) << c.context;
    InputContextStack::PopIfTop(c.context);
  }
  // The console's back pops its context.
  InputContextStack::Push(InputContext::DevConsole);
  GameManager::Instance()->HandleBack();
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
}

// Escape in gameplay opens the pause menu object and is consumed; in the credits it stays
// available to other readers in the frame.
TEST_F(GameManagerTest, EscapeOpensThePauseMenuInGameplayAndStaysUnusedInTheCredits) {
  auto* rootObject = engine::GameObject::Create("ui root");
  UiRoot* root = rootObject->AddComponent<UiRoot>();
  auto* pauseObject = engine::GameObject::Create("pause menu");
  pauseObject->SetActive(false);
  root->PauseMenuObject = pauseObject;
  bool seenByLaterReader = false;
  struct Reader : engine::Component {
    bool* seen = nullptr;
    void LateUpdate() override {
      if (InputState::TryConsumeKeyPress(engine::Key::Escape, false)) *seen = true;
    }
  };
  engine::GameObject::Create("reader")->AddComponent<Reader>()->seen = &seenByLaterReader;
  Tap(true, false);
  EXPECT_TRUE(pauseObject->ActiveSelf());
  EXPECT_FALSE(seenByLaterReader);

  pauseObject->SetActive(false);
  InputContextStack::Push(InputContext::Credits);
  Tap(true, false);
  EXPECT_FALSE(pauseObject->ActiveSelf());
  EXPECT_TRUE(seenByLaterReader);
  InputContextStack::PopIfTop(InputContext::Credits);
}

// With no level, no title menu and no reporter (boot), the quit passes at once.
TEST_F(GameManagerTest, QuitDuringBootPasses) { EXPECT_TRUE(GameManager::Instance()->OnWantsToQuit()); }

}  // namespace
}  // namespace gamecore

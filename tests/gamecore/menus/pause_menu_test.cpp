// PauseMenu over a level started from the title menu: the buttons by mode, the views and Back,
// the main page's navigation, the confirmations, the presses a close consumes, and the credits
// opened from the settings view.
#include "tests/gamecore/menus/pause_menu_fixture.h"

#include "content/menus/pause_menu_ui.h"
#include "engine/core/application.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/help_context_marker.h"
#include "gamecore/hud/how_to_play_book.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/credits_screen.h"
#include "gamecore/menus/graphics_settings_panel.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore::testing {
namespace {

using engine::GameObject;

// Opens the pause menu over a small level and checks what it shows, which view it is in and which
// input each state takes. Apart from one test that builds the menu by hand, a test starts a level
// with Play or Edit, gets the menu from Open, then calls its methods or presses keys. The results
// are read from the static pause view, the input context stack, the event system's selection and
// the input still left to consume. The view and the help flag belong to PauseMenu itself and not
// to one object, so the order of calls inside a test matters.
class PauseMenuTest : public PauseMenuFixture {
 protected:
  // Tests hand PlatformServices the address of backend, which dies with this fixture, so the
  // registration must not outlive the test.
  void TearDown() override {
    PlatformServices::Reset();
    PauseMenuFixture::TearDown();
  }
  // Takes part only in tests that pass its address to PlatformServices::Register.
  FakePlatformBackend backend;
};

// Each case runs a whole cycle of starting a level, opening the menu, resuming and quitting to the
// title, so one case does not inherit the mode of the one before.
TEST_F(PauseMenuTest, TheMainPagesButtonsFollowTheMode) {
  // Both edit modes start through Edit and differ only in the backend's onlineFeatures flag.
  enum class Mode { Play, OwnLayout, EditOnline, EditOffline };
  struct Case {
    const char* name;
    Mode mode;
    // restart, how to play, back to editor, save, test play, check, share
    std::array<bool, 7> shown;
  };
  // In the third row indexes 3 to 6 are true, so save, test play, check and share show while the
  // first three hide. The fourth row differs from it only at index 6, the share button.
  const Case cases[] = {
      {"a built-in level", Mode::Play, {true, true, false, false, false, false, false}},
      {"a test play of an own layout", Mode::OwnLayout, {true, true, true, false, false, false, false}},
      {"editing, online", Mode::EditOnline, {false, false, false, true, true, true, true}},
      {"editing, online features off", Mode::EditOffline, {false, false, false, true, true, true, false}},
  };
  PlatformServices::Register(&backend);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case before its level starts, so the menu opened later sees the right value. It
    // is true for both play modes as well, which shows that share is hidden there because of the
    // mode.
    backend.onlineFeatures = c.mode != Mode::EditOffline;
    MapLayoutRecord layout = TinyLayout();
    // This flag is all that separates an own layout from a built-in level here. Both go through
    // Play, and back to editor is expected only when it is set.
    layout.thumbnailKeyEnabled = c.mode == Mode::OwnLayout;
    if (c.mode == Mode::Play || c.mode == Mode::OwnLayout) {
      Play(layout);
    } else {
      Edit(layout);
    }
    PauseMenu* pause = Open();
    ASSERT_NE(pause, nullptr);
    // The order must match the columns of Case::shown, because the loop below compares the two by
    // index.
    const std::array<const PauseMenuButton*, 7> buttons = {&pause->restart,  &pause->howToPlay, &pause->backToEditor,
                                                           &pause->saveLayout, &pause->testPlay, &pause->checkLevel,
                                                           &pause->share};
    for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(Shown(*buttons[i]), c.shown[i]) << "button " << i;
    for (const PauseMenuButton* always : {&pause->resume, &pause->settings, &pause->quitToTitle, &pause->quitGame}) {
      EXPECT_TRUE(Shown(*always));
    }
    EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kMainView);
    EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::PauseMenu);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &pause->resume.selectable->GetGameObject());
    pause->Resume();
    EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kClosedView);
    EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
    // Run to its end so that the next case can start its own level from the title.
    Run(PauseMenu::QuitToTitleRoutine());
  }
}

// No level is started here. Restart and share are expected hidden, while the save button keeps the
// state it was given before the activation.
TEST_F(PauseMenuTest, WithoutASessionOnlyTheRestartButtonHides) {
  GameObject* object = GameObject::Create("Pause");
  // The object stays inactive until the menu is built and the save button is forced on, so its
  // first activation already finds that state.
  object->SetActive(false);
  PauseMenu* pause = nullptr;
  {
    engine::Runtime::BuildScope build;
    pause = content::BuildPauseMenu(object);
  }
  pause->saveLayout.root->SetActive(true);  // as a scene might have it
  object->SetActive(true);
  EXPECT_FALSE(Shown(pause->restart));
  EXPECT_TRUE(Shown(pause->saveLayout));
  EXPECT_TRUE(Shown(pause->howToPlay));
  EXPECT_FALSE(Shown(pause->share));
  EXPECT_TRUE(Shown(pause->quitGame));
}

// Each Escape goes back one step, from settings to the main page and from there to closed, unless
// the controls overlay is up.
TEST_F(PauseMenuTest, EscapeGoesBackByViewAndStaysWhileAKeyIsAwaited) {
  Play(TinyLayout());
  PauseMenu* pause = Open();
  pause->ShowSettings();
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kSettingsView);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::Settings);
  menu->SelectSettingsTab(static_cast<std::int32_t>(SettingsTab::KeyboardBindings));
  ControlsSettingsPanel* controls = ControlsSettingsPanel::Instance();
  ASSERT_NE(controls, nullptr);
  ASSERT_TRUE(controls->Overlay);
  // The visible overlay alone stands for a binding that waits for its key, as no binding is really
  // started. Escape must then leave the settings view open.
  controls->Overlay->SetActive(true);
  Press(InputKey::Escape);
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kSettingsView);
  controls->Overlay->SetActive(false);
  Press(InputKey::Escape);
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kMainView);
  EXPECT_FALSE(menu->SettingsRoot->ActiveSelf());
  Press(InputKey::Escape);
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kClosedView);
  EXPECT_FALSE(UiRoot::Instance()->PauseMenuObject->ActiveSelf());
}

TEST_F(PauseMenuTest, TheGameplayHelpBookOpensOnTheRequestedPageAndBackClosesEverything) {
  Play(TinyLayout());
  // Rules out a help marker as the source of the page, so the page checked below comes from the
  // hint.
  ASSERT_EQ(HelpContextMarker::CurrentPage(), HelpContextMarker::kNoPage);
  // The session's second help input: the requested page 32, the book straight from gameplay.
  PauseMenu::SetLastHintPage(PauseMenu::kGameplayHelpPage);
  PauseMenu* pause = Open();
  // The accessor returns a reference, so the flag is set by assignment. It has to be set before
  // Escape, which reads it to choose between closing everything and returning to the main page.
  PauseMenu::HelpFromGameplay() = true;
  pause->ShowHelpBook();
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kHelpView);
  ASSERT_NE(HowToPlayBook::Instance(), nullptr);
  EXPECT_EQ(HowToPlayBook::Instance()->currentPage, PauseMenu::kGameplayHelpPage);
  Press(InputKey::Escape);
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kClosedView);
  EXPECT_FALSE(menu->HelpBook->ActiveSelf());
  // The close must clear the flag. If it stayed set, the second half of this test would close the
  // menu as well instead of returning to the main page.
  EXPECT_FALSE(PauseMenu::HelpFromGameplay());

  // Opened with the how-to-play button, Back returns to the main page.
  pause = Open();
  pause->ShowHelpBook();
  Press(InputKey::Escape);
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kMainView);
  EXPECT_TRUE(UiRoot::Instance()->PauseMenuObject->ActiveSelf());
}

TEST_F(PauseMenuTest, VisibleButtonsLinkUpAndDownAroundTheListAndALoneOneToItself) {
  Play(TinyLayout());
  PauseMenu* pause = Open();
  // Nothing here asks for new links, so a frame has to pass before they are read, both now and
  // after the buttons are hidden below.
  Frame();
  // Shown in a built-in level: resume, restart, how to play, settings, quit to title, quit game.
  const auto nav = [](const PauseMenuButton& b) { return b.selectable->GetNavigation(); };
  EXPECT_EQ(nav(pause->resume).mode, engine::ui::Navigation::Mode::Explicit);
  EXPECT_EQ(nav(pause->resume).selectOnUp.Get(), pause->quitGame.selectable.Get());
  EXPECT_EQ(nav(pause->resume).selectOnDown.Get(), pause->restart.selectable.Get());
  // The hidden editing buttons are skipped.
  EXPECT_EQ(nav(pause->howToPlay).selectOnDown.Get(), pause->settings.selectable.Get());
  EXPECT_EQ(nav(pause->settings).selectOnUp.Get(), pause->howToPlay.selectable.Get());
  EXPECT_EQ(nav(pause->quitGame).selectOnDown.Get(), pause->resume.selectable.Get());

  // Hiding the roots of the other five leaves resume as the only visible button. Its links must
  // then point to itself and not be empty.
  for (PauseMenuButton* b : {&pause->restart, &pause->howToPlay, &pause->settings, &pause->quitToTitle, &pause->quitGame}) {
    b->root->SetActive(false);
  }
  Frame();
  EXPECT_EQ(nav(pause->resume).selectOnUp.Get(), pause->resume.selectable.Get());
  EXPECT_EQ(nav(pause->resume).selectOnDown.Get(), pause->resume.selectable.Get());
}

TEST_F(PauseMenuTest, AnsweringNoSelectsTheAskingButtonAgain) {
  Play(TinyLayout());
  PauseMenu* pause = Open();
  // Pairs the method that opens a confirmation with the button that must get the selection back.
  // Member pointers let the same steps run for all three.
  struct Case {
    const char* name;
    void (PauseMenu::*ask)();
    PauseMenuButton PauseMenu::*button;
  };
  const Case cases[] = {
      {"restart", &PauseMenu::ConfirmRestart, &PauseMenu::restart},
      {"quit to title", &PauseMenu::ConfirmQuitToTitle, &PauseMenu::quitToTitle},
      {"quit game", &PauseMenu::ConfirmQuitGame, &PauseMenu::quitGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (pause->*c.ask)();
    // The selection is dropped as soon as the question is asked, so no menu button can take a
    // submit meant for the dialog.
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    ASSERT_TRUE(dialog->IsOpen());
    StepFrames(2);
    // The second button is the "no" answer. The menu stays on its main page, so the next case can
    // ask from the same open menu.
    dialog->OnSecondButton();
    StepFrames(2);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &(pause->*c.button).selectable->GetGameObject());
    EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kMainView);
  }
}

TEST_F(PauseMenuTest, AfterResumeTheConfirmAndEnterPressesOfThatFrameAreTaken) {
  Play(TinyLayout());
  auto pad = AssignedPad();
  PauseMenu* pause = Open();
  // In the book no button is selected that would take the presses as its submit.
  pause->ShowHelpBook();
  events->SetSelectedGameObject(nullptr);
  Key(InputKey::Enter, true);
  PadButton(*pad, engine::GamepadButton::East, true);  // confirm with the non-standard layout
  // Both face buttons go down, so one of them is the confirm button whichever layout
  // ConfirmButtonId reports.
  PadButton(*pad, engine::GamepadButton::South, true);
  Frame();
  const auto confirm = static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId());
  // These two checks must leave the presses in place. If they consumed them, the checks after
  // Resume would hold whatever Resume did.
  ASSERT_TRUE(InputState::TryConsumeKeyPress(InputKey::Enter, false));
  ASSERT_TRUE(InputState::TryConsumePlayerPress(InputPlayer::First, confirm, false));
  pause->Resume();
  EXPECT_FALSE(InputState::TryConsumeKeyPress(InputKey::Enter, false));
  EXPECT_FALSE(InputState::TryConsumePlayerPress(InputPlayer::First, confirm, false));
  EXPECT_FALSE(UiRoot::Instance()->PauseMenuObject->ActiveSelf());
}

TEST_F(PauseMenuTest, CreditsFromTheSettingsViewLoadOnceAndKeepTheTabsWhileUp) {
  Play(TinyLayout());
  PauseMenu* pause = Open();
  pause->ShowSettings();
  const SettingsTab tab = menu->CurrentSettingsTab();
  // Two opens before the credits scene has started its screen.
  menu->OpenCredits();
  menu->OpenCredits();
  // The screen appears some frames after the request, so the test steps up to 60 frames and only
  // then counts the scenes.
  TW_STEP_UNTIL(CreditsScreen::Instance() != nullptr, 60);
  int creditsScenes = 0;
  for (std::size_t i = 0; i < engine::SceneManager::SceneCount(); ++i) {
    creditsScenes += engine::SceneManager::GetSceneAt(i).Name() == menu_names::kCreditsScene ? 1 : 0;
  }
  EXPECT_EQ(creditsScenes, 1);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Credits);
  // The tab keys belong to the credits while they are up.
  Press(InputKey::D);
  EXPECT_EQ(menu->CurrentSettingsTab(), tab);
  // Escape goes to the credits first. The pause menu gets its input context back with the settings
  // view still open beneath.
  Press(InputKey::Escape);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::PauseMenu);
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kSettingsView);
  // The context returns before the screen is gone, so the test waits for the instance to disappear
  // before it presses the tab key again.
  TW_STEP_UNTIL(CreditsScreen::Instance() == nullptr, 60);
  Press(InputKey::D);
  // The same key now changes the tab, which shows that the earlier press was held back by the
  // credits and not simply without effect.
  EXPECT_NE(menu->CurrentSettingsTab(), tab);
}

}  // namespace
}  // namespace gamecore::testing

namespace gamecore::testing {
namespace {

TEST_F(PauseMenuTest, LeavingTheSettingsSavesAndMirrorsTheBindingsThenAppliesTheStoredVerticalSync) {
  SettingsFile* store = engine::GameObject::Create("Settings")->AddComponent<SettingsFile>();
  PlatformServices::Register(&backend);
  Play(TinyLayout());
  const GraphicsSettingsPanel* graphics = GraphicsSettingsPanel::Instance();
  // The key must be stored under the section the game reads. The panel's own section is used when
  // there is a panel, and the device's section name otherwise.
  const std::string section = graphics != nullptr ? graphics->Section : GraphicsSettingsPanel::DeviceSectionName();
  store->Settings.LoadFromText("[" + section + "]\r\n" +
                               GraphicsSettingsPanel::SettingsKey(GraphicsOption::VerticalSync) + "=0\r\n");
  // The live value is 1 while the file says 0, so finding 0 after LeaveSettings proves that the
  // stored value was applied.
  engine::QualitySettings::SetVSyncCount(1);
  PauseMenu* pause = Open();
  pause->ShowSettings();
  // Starting the level or opening the settings may already have mirrored the bindings, so the test
  // compares against this count and expects exactly one more.
  const int mirrorsBefore = backend.CallCount("WriteCloudText:" + std::string(foundation_names::kBindingsCloudName));
  pause->LeaveSettings();
  EXPECT_EQ(engine::QualitySettings::VSyncCount(), 0);
  ASSERT_TRUE(store->Bindings.Text().has_value());
  EXPECT_EQ(backend.CallCount("WriteCloudText:" + std::string(foundation_names::kBindingsCloudName)), mirrorsBefore + 1);
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kMainView);
  EXPECT_FALSE(menu->SettingsRoot->ActiveSelf());
}

}  // namespace
}  // namespace gamecore::testing

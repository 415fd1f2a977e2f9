// The game manager's input hooks: the controller-lost notice and its resume, the pointer gate
// and the gamepad selection's upkeep, each over the real dialogs.
#include <gtest/gtest.h>

#include <string>

#include "content/hud/dialog_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/bootstrapper.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/confirm_panel.h"
#include "gamecore/hud/menu_actions.h"
#include "gamecore/hud/message_dialog.h"
#include "engine/ui/slider.h"
#include "gamecore/hud/widgets/exclusive_quill_panel.h"
#include "gamecore/menus/audio_settings_panel.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/menus/graphics_settings_panel.h"
#include "gamecore/menus/remote_entry_row.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/session_reporter.h"
#include "gamecore/widgets/step_progress_bar.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore {
namespace {

// Calls the game manager's input hooks directly and checks them against real dialog, menu and
// reporter components. SetUp puts an event system, a message dialog and the manager in the world;
// each test then adds the account service, session reporter or menu panels its case depends on.
// The hooks are handed no reference to these, so creating, hiding or destroying an object is how a
// test changes the answer. Results come back through the dialog's text, the counters in the resume
// callbacks and the event system's current selection.
class GameManagerHooksTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // The tests compare whole sentences, so the language is fixed to English before the dialog is
    // built.
    Localization::SetLanguage("en");
    events = engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
    dialog = content::BuildMessageDialog();
    manager = engine::GameObject::Create("Services")->AddComponent<GameManager>();
    Frame();
  }
  std::string Shown() const { return dialog->messageText->GetText(); }
  // Null when nothing is selected, which the upkeep tests use as an expected result of its own.
  engine::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }
  engine::ui::Button* NewButton(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::ui::Button>();
  }

  engine::ui::EventSystem* events = nullptr;
  MessageDialog* dialog = nullptr;
  GameManager* manager = nullptr;
};

// The resume callback may run once per loss. Either the notice's button or the return of the pads
// can use it up, and whichever comes second must find nothing left to run.
TEST_F(GameManagerHooksTest, TheNoticeNamesTheUserOrThePlayerAndResumesOnce) {
  auto* account = engine::GameObject::Create("Account")->AddComponent<AccountService>();
  account->AccountName = "Ann";
  int resumes = 0;
  // The account exists before the loss is reported, so the first player is named by AccountName
  // instead of by number.
  manager->OnControllerLost(InputPlayer::First, [&resumes] { ++resumes; });
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->titleText->GetText(), "Controller disconnected");
  EXPECT_EQ(Shown(), "The controller of Ann was disconnected.\nReconnect it to continue.");
  EXPECT_TRUE(manager->IsLossNoticeOpen());
  dialog->OnFirstButton();
  EXPECT_EQ(resumes, 1);
  manager->OnControllersRestored();
  EXPECT_EQ(resumes, 1) << "the button already resumed";
  Frame();
  Frame();

  // The text counts players from one, so the value 1 reads as "player 2". The account is still
  // there, yet its name is not used for this player.
  manager->OnControllerLost(static_cast<InputPlayer>(1), [&resumes] { ++resumes; });
  EXPECT_EQ(Shown(), "The controller of player 2 was disconnected.\nReconnect it to continue.");
  // The pads come back: the notice closes and the game resumes; later frames repeat nothing.
  manager->OnControllersRestored();
  // A second call in the same frame must not resume again: the counter goes from 1 to 2 here, not
  // to 3.
  manager->OnControllersRestored();
  EXPECT_EQ(resumes, 2);
  Frame();
  Frame();
  EXPECT_FALSE(dialog->IsOpen());
}

// A controller is lost while an unrelated question is open. Resuming must not depend on the notice
// having been on screen, and the return of the pads must neither close nor answer a question that
// is not the notice.
TEST_F(GameManagerHooksTest, PadsBackWhileAnotherQuestionShowsLeaveItOpenAndUnanswered) {
  int yes = 0;
  int resumes = 0;
  // Only the Yes answer is counted. The No callback is empty, so pressing the second button later
  // leaves both counters alone.
  dialog->ShowYesNo("Quit?", "Leave the level?", "Yes", "No", [&yes] { ++yes; }, {});
  manager->OnControllerLost(InputPlayer::First, [&resumes] { ++resumes; });
  EXPECT_EQ(Shown(), "Leave the level?") << "the notice waits for the open question";
  manager->OnControllersRestored();
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_TRUE(dialog->panelRoot->ActiveSelf());
  EXPECT_EQ(Shown(), "Leave the level?");
  // Answering the question later shows the stale notice; its button resumes nothing again.
  dialog->OnSecondButton();
  // A few frames give the waiting notice time to appear. The check on the next line lets the test
  // hold whether or not it does, because the rule is only that the resume count stays at 1.
  for (int i = 0; i < 3; ++i) Frame();
  if (dialog->IsOpen()) dialog->OnFirstButton();
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(yes, 0);
}

// The gate is asked again after each change to the world, with no frame stepped in between, so it
// has to answer from the current state of the objects and not from a value kept since the last
// frame.
TEST_F(GameManagerHooksTest, ThePointerShowsOnlyOutsideBootLoadingQuitSequencesAndIdle) {
  EXPECT_FALSE(GameManager::IsPointerAllowed()) << "no session reporter yet";
  auto* reporter = engine::GameObject::Create("Reporter")->AddComponent<SessionReporter>();
  EXPECT_TRUE(GameManager::IsPointerAllowed());
  EXPECT_TRUE(manager->IsCursorAllowed());

  auto* loading = engine::GameObject::Create("Loading");
  // The parent stays inactive while the bar is put together, so that the bar becomes active only
  // after both of its images are assigned.
  loading->SetActive(false);
  auto* bar = loading->AddComponent<StepProgressBar>();
  bar->FillImage = engine::GameObject::Create("Fill", loading)->AddComponent<engine::ui::Image>();
  bar->LoadingView = engine::GameObject::Create("View", loading)->AddComponent<engine::ui::Image>();
  loading->SetActive(true);
  EXPECT_FALSE(GameManager::IsPointerAllowed());
  // Destroyed at once instead of at the end of a frame, since the next line asks the gate again
  // without stepping one.
  engine::Runtime::Current().DestroyImmediate(&bar->GetGameObject());
  EXPECT_TRUE(GameManager::IsPointerAllowed());

  // The reporter is still there and the loading bar is gone, so the confirmed quit alone turns the
  // answer to false.
  reporter->QuitConfirmed = true;
  EXPECT_FALSE(GameManager::IsPointerAllowed());
}

// The stages build on each other: each leaves the title menu, the dialog and the selection as the
// next one needs them, so their order matters.
TEST_F(GameManagerHooksTest, SelectionUpkeepByWhatIsShown) {
  engine::ui::Button* stray = NewButton("Stray");
  GameManager::MaintainGamepadSelection();
  EXPECT_EQ(Selected(), nullptr) << "no title menu: nothing";
  engine::GameObject::Create("Title")->AddComponent<FrontEndMenu>();

  // A message dialog clears any selection, every frame.
  events->SetSelectedGameObject(&stray->GetGameObject());
  dialog->ShowMessage("t", "a message", {});
  GameManager::MaintainGamepadSelection();
  EXPECT_EQ(Selected(), nullptr);
  // The dialog has to be closed before the next stage, or the upkeep would clear the selection
  // that stage expects to keep.
  dialog->Close();
  Frame();
  Frame();

  // A selected active object stays.
  events->SetSelectedGameObject(&stray->GetGameObject());
  auto* actions = engine::GameObject::Create("Actions")->AddComponent<MenuActions>();
  // The default is assigned while the stray button is still selected, so the next check proves
  // that an active selection wins over an available default.
  actions->defaultSelection = NewButton("ActionsDefault");
  GameManager::MaintainGamepadSelection();
  EXPECT_EQ(Selected(), &stray->GetGameObject());
  // A hidden one is replaced by the menu actions' default element.
  stray->GetGameObject().SetActive(false);
  // The test hides the selected object but does not deselect it, so the replacement rests on the
  // object's active state.
  GameManager::MaintainGamepadSelection();
  EXPECT_EQ(Selected(), &actions->defaultSelection->GetGameObject());
}

// With nothing selected on the title's settings page, the current tab's control is selected;
// on the Back page its default element; on other pages nothing.
TEST_F(GameManagerHooksTest, SelectionUpkeepBySettingsTabAndPage) {
  auto* menu = engine::GameObject::Create("Title")->AddComponent<FrontEndMenu>();
  // The only entry in the menu's tab list. No panel is built for the Account tab, and the case for
  // it expects this tab's button.
  auto* tab = engine::GameObject::Create("First Tab")->AddComponent<ExclusiveQuillPanel>();
  tab->TabButton = NewButton("Tab Button");
  menu->MenuTabs.emplace_back(tab);
  menu->BackPageDefault = NewButton("Quit");
  auto* general = engine::GameObject::Create("General")->AddComponent<GeneralSettingsPanel>();
  engine::ui::Button* hiddenOption = NewButton("Hidden Option");
  // The hidden option comes first in the panel's list, so the General case passes only if inactive
  // entries are skipped and the second one is taken.
  hiddenOption->GetGameObject().SetActive(false);
  engine::ui::Button* firstShown = NewButton("Language");
  general->Selectables = {hiddenOption, firstShown};
  auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioSettingsPanel>();
  audio->MasterSlider = engine::GameObject::Create("Master")->AddComponent<engine::ui::Slider>();
  auto* controls = engine::GameObject::Create("Controls")->AddComponent<ControlsSettingsPanel>();
  controls->CursorLockStepper = engine::GameObject::Create("Cursor Lock")->AddComponent<OptionStepper>();
  controls->FamilyStepper = engine::GameObject::Create("Family")->AddComponent<OptionStepper>();
  engine::GameObject* graphicsObject = engine::GameObject::Create("Graphics");
  // Kept inactive until the steppers are in place, as with the loading bar above.
  graphicsObject->SetActive(false);
  auto* graphics = graphicsObject->AddComponent<GraphicsSettingsPanel>();
  auto* resolution = engine::GameObject::Create("Resolution")->AddComponent<OptionStepper>();
  auto* leading = engine::GameObject::Create("Leading")->AddComponent<OptionStepper>();
  // Steppers is indexed by the option's enum value. Both entries are filled: the leading option is
  // expected while it is shown, and the resolution once it is hidden.
  graphics->Steppers[static_cast<std::size_t>(GraphicsOption::Resolution)] = resolution;
  graphics->Steppers[static_cast<std::size_t>(GraphicsOption::LeadingOption)] = leading;
  graphicsObject->SetActive(true);
  // The result list page: its first row in the first shown page object.
  engine::GameObject* resultPanel = engine::GameObject::Create("Result List");
  menu->ResultListObjects[0] = resultPanel;
  // A child without a row component stands ahead of the rows, so the first row must be found by
  // its component and not by its position among the children.
  engine::GameObject::Create("Heading", resultPanel);
  auto* firstRow = engine::GameObject::Create("Row 1", resultPanel)->AddComponent<RemoteEntryRow>();
  engine::GameObject::Create("Row 2", resultPanel)->AddComponent<RemoteEntryRow>();

  struct Case {
    MenuPage page;
    SettingsTab tab;
    const engine::GameObject* selected;
  };
  // The page decides before the tab does. Achievements with the Audio tab selects nothing although
  // the master slider exists, and the Back page with the General tab takes its own default, not
  // the language option.
  const Case cases[] = {
      {MenuPage::Settings, SettingsTab::General, &firstShown->GetGameObject()},
      {MenuPage::Settings, SettingsTab::Audio, &audio->MasterSlider->GetGameObject()},
      {MenuPage::Settings, SettingsTab::KeyboardBindings, &controls->CursorLockStepper->GetGameObject()},
      {MenuPage::Settings, SettingsTab::PadControls, &controls->FamilyStepper->GetGameObject()},
      {MenuPage::Settings, SettingsTab::Graphics, &leading->GetGameObject()},
      {MenuPage::Settings, SettingsTab::Account, &tab->TabButton->GetGameObject()},
      {MenuPage::BackPage, SettingsTab::General, &menu->BackPageDefault->GetGameObject()},
      {MenuPage::LevelListPage, SettingsTab::General, nullptr},
      {MenuPage::ResultListPage, SettingsTab::Audio, &firstRow->GetGameObject()},
      {MenuPage::Achievements, SettingsTab::Audio, nullptr},
  };
  // The selection is cleared before each case because the upkeep keeps an active one; without
  // this, every case after the first would still see the element chosen for an earlier case.
  const auto expectFor = [&](const Case& c) {
    events->SetSelectedGameObject(nullptr);
    menu->SetCurrentPage(c.page);
    menu->SetSettingsTab(c.tab);
    GameManager::MaintainGamepadSelection();
    EXPECT_EQ(Selected(), c.selected) << static_cast<int>(c.page) << " " << static_cast<int>(c.tab);
  };
  for (const Case& c : cases) expectFor(c);
  // Without its leading option on screen the graphics tab takes the resolution; a hidden result
  // list selects nothing.
  leading->GetGameObject().SetActive(false);
  expectFor({MenuPage::Settings, SettingsTab::Graphics, &resolution->GetGameObject()});
  resultPanel->SetActive(false);
  expectFor({MenuPage::ResultListPage, SettingsTab::General, nullptr});
  // An active selection is never replaced.
  engine::ui::Button* stray = NewButton("Stray");
  // The Audio tab would offer the master slider here, so keeping the stray button shows that the
  // upkeep only fills an empty or hidden selection.
  events->SetSelectedGameObject(&stray->GetGameObject());
  menu->SetCurrentPage(MenuPage::Settings);
  menu->SetSettingsTab(SettingsTab::Audio);
  GameManager::MaintainGamepadSelection();
  EXPECT_EQ(Selected(), &stray->GetGameObject());
}

}  // namespace
}  // namespace gamecore

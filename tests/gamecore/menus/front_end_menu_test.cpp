// FrontEndMenu: Back by page, settings-tab walks, graphics and bindings on leaving a tab, the
// frame's Back gates, menu-tab cycling, and the start-up checks (no account, stored view).
#include "gamecore/menus/front_end_menu.h"

#include <gtest/gtest.h>

#include "content/input/input_ui.h"
#include "content/menus/title_menu.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/graphics_settings_panel.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/support/fake_platform_backend.h"

namespace gamecore::testing {
namespace {

using T = SettingsTab;

// Sets up input, a fake backend, an event system and a settings store, but leaves the menu to
// MakeMenu, so a test can first add an account or store a setting that the start-up checks read.
class FrontEndMenuTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    PlatformServices::Register(&backend);
    events = engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
    store = engine::GameObject::Create("Settings")->AddComponent<SettingsFile>();
    Frame();
    // Loaded after the frame in which the component comes up, so tests begin with empty settings
    // and one stored binding.
    store->Settings.LoadFromText("");
    store->Bindings.LoadFromText("[keys]\nplace=1\n");
  }

  void TearDown() override {
    // The subscribed lambda holds this fixture's pointer, so it is dropped before the base class
    // tears down.
    graphicsApplied_ = engine::Subscription();
    InputTest::TearDown();
  }

  // The title menu as the title scene builds it, after its first frame.
  FrontEndMenu* MakeMenu() {
    {
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    Frame();
    // Subscribed only after the first frame, so graphics changes raised while the menu starts are
    // not counted.
    graphicsApplied_ = GraphicsSettingsPanel::GraphicsChanged().Subscribe(
        engine::Delegate<void()>::Lambda([this] { ++graphicsApplies; }));
    return menu;
  }

  // Runs two frames, one with the key down and one with it up, so a second Press of the same key
  // counts as a new press.
  void Press(InputKey key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }

  FakePlatformBackend backend;
  engine::ui::EventSystem* events = nullptr;
  SettingsFile* store = nullptr;
  FrontEndMenu* menu = nullptr;
  int graphicsApplies = 0;
  engine::Subscription graphicsApplied_;
};

// No account component exists here, which is what makes the start-up check open the level list.
TEST_F(FrontEndMenuTest, WithoutAnAccountTheMenuOpensTheLevelListAndAnAccountLeavesItAlone) {
  MakeMenu();
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  EXPECT_TRUE(menu->LevelListObjects[0]->ActiveSelf());
  EXPECT_FALSE(menu->SettingsTabButtons[5]->GetGameObject().ActiveSelf());  // the account tab starts hidden
}

TEST_F(FrontEndMenuTest, WithAnAccountThePageStaysAsTheSceneLeftIt) {
  // The account has to exist and be signed in before MakeMenu, because the check runs as the menu
  // starts.
  auto* account = engine::GameObject::Create("Account")->AddComponent<AccountService>();
  account->SignedIn = true;
  MakeMenu();
  EXPECT_EQ(menu->CurrentPage(), MenuPage::None);
}

TEST_F(FrontEndMenuTest, BackGoesByPage) {
  MakeMenu();
  menu->ClickButton(1);
  ASSERT_EQ(menu->CurrentPage(), MenuPage::UserPage);
  // The first Back leads to the back page and remembers where it came from; Back on that page
  // returns there.
  menu->Back();
  EXPECT_EQ(menu->CurrentPage(), MenuPage::BackPage);
  EXPECT_EQ(menu->RememberedPage(), MenuPage::UserPage);
  menu->Back();
  EXPECT_EQ(menu->CurrentPage(), MenuPage::UserPage);

  menu->ClickButton(4);
  menu->Back();  // the result list goes back to the level list, nothing remembered
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  // Still the user page from the first Back: leaving the result list did not overwrite it.
  EXPECT_EQ(menu->RememberedPage(), MenuPage::UserPage);

  // From this view Back moves only one view up, to CatalogueRows, and the page stays the same.
  menu->SetLevelView(LevelView::CatalogueList);
  menu->Back();
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  EXPECT_EQ(menu->CurrentLevelView(), LevelView::CatalogueRows);

  menu->ClickButton(3);
  menu->SetSettingsTab(T::Account);
  menu->Back();  // the account screen handles its own Back
  EXPECT_EQ(menu->CurrentPage(), MenuPage::Settings);
}

TEST_F(FrontEndMenuTest, EscapeWhileABindingWaitsIsNotBackButThePadCancelIs) {
  MakeMenu();
  // The flag is set directly, with no real rebinding started, so only the gate on Escape is
  // tested.
  ControlsSettingsPanel::SetRebinding(true);
  Press(InputKey::Escape);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  auto pad = AssignedPad();
  Frame();
  // The cancel button depends on the platform's button ids, so the test asks for it: id 1 is
  // South, otherwise East is pressed.
  const auto cancel = CoreHelpers::CancelButtonId() == 1 ? engine::GamepadButton::South : engine::GamepadButton::East;
  PadButton(*pad, cancel, true);
  TW_STEP_UNTIL(menu->CurrentPage() == MenuPage::BackPage, 10);
  PadButton(*pad, cancel, false);
  ControlsSettingsPanel::SetRebinding(false);
  StepFrames(10);  // past the guard against an Escape used a moment ago
  // The menu is on the back page now, so an Escape that works as Back returns to the level list.
  Press(InputKey::Escape);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
}

TEST_F(FrontEndMenuTest, MenuTabsCycleWithQAndEUnlessATextFieldIsSelected) {
  MakeMenu();
  // The tabs run user page, level list, settings, back page. Starting on the level list, E goes
  // one right to settings, and three Q presses go left through level list and user page, then wrap
  // to the back page.
  Press(InputKey::E);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::Settings);
  Press(InputKey::Q);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  Press(InputKey::Q);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::UserPage);
  Press(InputKey::Q);  // wraps to the last tab
  EXPECT_EQ(menu->CurrentPage(), MenuPage::BackPage);

  auto* field = engine::GameObject::Create("Field")->AddComponent<engine::ui::InputField>();
  // With the field selected, E is text for it, so the page must not move.
  events->SetSelectedGameObject(&field->GetGameObject());
  Press(InputKey::E);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::BackPage);
}

// One row of the walk table: three flags that decide which tabs can be reached, the starting tab,
// and the tabs expected one step forward and one step back.
struct TabWalk {
  bool keyboard;   // the keyboard tab is reachable (not on a Steam Deck)
  bool graphics;   // the graphics-tab marker is on
  bool account;    // the account tab's button is shown
  T from;
  T next;
  T previous;
};

TEST_F(FrontEndMenuTest, SettingsTabsWalkByReachability) {
  MakeMenu();
  // Steps skip unreachable tabs and wrap at both ends. With graphics and account off, back from
  // General passes both and lands on PadControls; with the keyboard off, forward from Audio goes
  // straight to PadControls.
  const TabWalk walks[] = {
      {true, true, false, T::General, T::Audio, T::Graphics},
      {true, false, false, T::General, T::Audio, T::PadControls},
      {true, true, true, T::General, T::Audio, T::Account},
      {true, true, false, T::Audio, T::KeyboardBindings, T::General},
      {false, true, false, T::Audio, T::PadControls, T::General},
      {true, true, false, T::KeyboardBindings, T::PadControls, T::Audio},
      {true, true, false, T::PadControls, T::Graphics, T::KeyboardBindings},
      {false, true, false, T::PadControls, T::Graphics, T::Audio},
      {true, false, true, T::PadControls, T::Account, T::KeyboardBindings},
      {true, false, false, T::PadControls, T::General, T::KeyboardBindings},
      {true, true, true, T::Graphics, T::Account, T::PadControls},
      {true, true, false, T::Graphics, T::General, T::PadControls},
      {true, true, true, T::Account, T::General, T::Graphics},
      {true, false, true, T::Account, T::General, T::PadControls},
  };
  for (const TabWalk& walk : walks) {
    SCOPED_TRACE(static_cast<int>(walk.from));
    // The walk reads reachability from these objects' active state, so all three are set before
    // each step.
    menu->KeyboardTabMarker->SetActive(walk.keyboard);
    menu->GraphicsTabMarker->SetActive(walk.graphics);
    menu->SettingsTabButtons[5]->GetGameObject().SetActive(walk.account);
    menu->SetSettingsTab(walk.from);
    menu->NextSettingsTab();
    EXPECT_EQ(menu->CurrentSettingsTab(), walk.next);
    // NextSettingsTab has moved the tab, so the start is set again before walking back.
    menu->SetSettingsTab(walk.from);
    menu->PreviousSettingsTab();
    EXPECT_EQ(menu->CurrentSettingsTab(), walk.previous);
  }
}

TEST_F(FrontEndMenuTest, LeavingTheGraphicsTabAppliesOnceAndOnlyClosingTheKeyboardTabCommitsBindings) {
  MakeMenu();
  menu->ClickButton(3);
  menu->SetSettingsTab(T::Graphics);
  menu->NextSettingsTab();
  // Stepping off the graphics tab counts one. Reselecting tab 4 from itself adds none, moving from
  // 4 to 1 makes two, and closing the page on tab 4 makes three.
  EXPECT_EQ(graphicsApplies, 1);
  menu->SelectSettingsTab(4);
  menu->SelectSettingsTab(4);  // tab 4 to tab 4 applies nothing
  EXPECT_EQ(graphicsApplies, 1);
  menu->SelectSettingsTab(1);
  EXPECT_EQ(graphicsApplies, 2);
  menu->SelectSettingsTab(4);
  menu->ClickButton(2);  // closing the settings page on tab 4
  EXPECT_EQ(graphicsApplies, 3);
  EXPECT_EQ(menu->CurrentSettingsTab(), T::Graphics);  // the tab stays

  menu->ClickButton(3);
  // Tab 2 is the keyboard tab. Stepping off it and back writes nothing to the cloud; the one write
  // comes when the page closes on it.
  menu->SelectSettingsTab(2);
  menu->NextSettingsTab();
  menu->PreviousSettingsTab();
  EXPECT_EQ(backend.WritesTo(foundation_names::kBindingsCloudName), 0);
  menu->ClickButton(2);
  EXPECT_EQ(backend.WritesTo(foundation_names::kBindingsCloudName), 1);
}

TEST_F(FrontEndMenuTest, AStoredCatalogueViewFallsBackWhileTheCatalogueIsMissingAndViewThreeIsNeverStored) {
  // Stored before the menu is built, since the view is read at start-up. 2 stands for
  // CatalogueRows.
  store->Settings.SetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, 2);
  MakeMenu();
  EXPECT_EQ(menu->CurrentLevelView(), LevelView::BuiltInGroups);
  // Two steps forward from view 0 reach view 2, and this time the view is stored.
  menu->NextLevelView();
  menu->NextLevelView();  // view 2 even before the catalogue came
  EXPECT_EQ(menu->CurrentLevelView(), LevelView::CatalogueRows);
  EXPECT_TRUE(menu->ViewContainers[2]->ActiveSelf());
  EXPECT_EQ(store->Settings.GetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, -1), 2);
  // CatalogueList is view 3. Next and Previous leave it unchanged, and the stored value stays 2,
  // so it is not what the next start would read.
  menu->SetLevelView(LevelView::CatalogueList);
  menu->NextLevelView();
  menu->PreviousLevelView();
  EXPECT_EQ(menu->CurrentLevelView(), LevelView::CatalogueList);
  EXPECT_EQ(store->Settings.GetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, -1), 2);
}

TEST_F(FrontEndMenuTest, OnePressOnTheControlsTabsActsOnce) {
  MakeMenu();
  auto pad = AssignedPad();
  Frame();
  menu->ClickButton(3);
  constexpr std::int32_t kCredits = 8;

  // The pad west button on the pad tab resets the bindings and opens no credits.
  menu->SetSettingsTab(T::PadControls);
  // Moved off its default first, so the reset to A and LeftArrow can be seen.
  KeyBindings::Current(KeyBinding::PanLeft) = {InputKey::Z, InputKey::None};
  PadButton(*pad, engine::GamepadButton::West, true);
  Frame();
  PadButton(*pad, engine::GamepadButton::West, false);
  Frame();
  EXPECT_EQ(KeyBindings::Current(KeyBinding::PanLeft), (KeyPair{InputKey::A, InputKey::LeftArrow}));
  // West is also the pad's credits button, so the same press could have opened the credits as
  // well.
  EXPECT_NE(InputContextStack::GetCurrent(), kCredits);

  // Keys that end a rebinding bind and do nothing else; the triggers wait while the overlay shows.
  menu->SetSettingsTab(T::KeyboardBindings);
  struct Case {
    InputKey key;
    KeyBinding binding;
  };
  // Each key has another job in the menu: C opens the credits, D and A step the tabs. If a press
  // did more than bind, the tab or the input context would change.
  for (const Case& c : {Case{InputKey::C, KeyBinding::Redraw}, Case{InputKey::D, KeyBinding::HelpBook},
                        Case{InputKey::A, KeyBinding::Undo}}) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // Index 1 is the second key of the pair, the slot checked after the press.
    ControlsSettingsPanel::Instance()->OnRebindButton(static_cast<std::size_t>(c.binding), 1);
    // The right trigger normally steps to the next tab; pressed while the rebinding waits, it must
    // do nothing.
    PadButton(*pad, engine::GamepadButton::RightTrigger, true);
    Frame();
    PadButton(*pad, engine::GamepadButton::RightTrigger, false);
    Frame();
    Press(c.key);
    EXPECT_EQ(KeyBindings::Current(c.binding)[1], c.key);
    EXPECT_EQ(menu->CurrentSettingsTab(), T::KeyboardBindings);
    EXPECT_NE(InputContextStack::GetCurrent(), kCredits);
  }
  // Outside a rebinding the tab keys still switch tabs.
  Press(InputKey::D);
  EXPECT_EQ(menu->CurrentSettingsTab(), T::PadControls);
}

TEST_F(FrontEndMenuTest, PromptIconsShowKeysOrPadButtonsByTheInputMode) {
  InputIconLibrary* icons = content::BuildPromptIcons(nullptr);
  // Family 0 is where the pad0 prefix of the expected names comes from.
  icons->PlayerFamilies[InputPlayer::First] = 0;
  MakeMenu();
  // A missing image or sprite reads as "none", so it fails as a plain mismatch instead of
  // dereferencing null.
  const auto icon = [this](MenuPrompt prompt) {
    const engine::ui::Image* image = menu->PromptIcons[static_cast<std::size_t>(prompt)].Get();
    const engine::ui::Sprite* sprite = image != nullptr ? image->GetSprite() : nullptr;
    return sprite != nullptr ? sprite->Name() : std::string("none");
  };
  struct Case {
    MenuPrompt prompt;
    const char* key;
    std::string pad;
  };
  // Confirm and cancel follow the platform's ids, 2 for East and otherwise South, so the expected
  // names are worked out and not fixed.
  const std::string cancel = CoreHelpers::CancelButtonId() == 2 ? "pad0/EastButton" : "pad0/SouthButton";
  const std::string confirm = CoreHelpers::ConfirmButtonId() == 2 ? "pad0/EastButton" : "pad0/SouthButton";
  const Case cases[] = {
      {MenuPrompt::TextSubmit, "keys/O", "pad0/RightStickPress"}, {MenuPrompt::Continue, "keys/Space", "pad0/NorthButton"},
      {MenuPrompt::Play, "keys/Enter", confirm},                  {MenuPrompt::Results, "keys/LeftAlt", "pad0/LeftStickPress"},
      {MenuPrompt::Back, "keys/Escape", cancel},                  {MenuPrompt::Credits, "keys/C", "pad0/WestButton"},
      {MenuPrompt::Edit, "keys/Enter", confirm},                  {MenuPrompt::TestPlay, "keys/Space", "pad0/NorthButton"},
      {MenuPrompt::Delete, "keys/Fallback", "pad0/WestButton"},   {MenuPrompt::ViewPrevious, "keys/A", "pad0/LeftTrigger"},
      {MenuPrompt::ViewNext, "keys/D", "pad0/RightTrigger"},      {MenuPrompt::TabPrevious, "keys/A", "pad0/LeftTrigger"},
      {MenuPrompt::TabNext, "keys/D", "pad0/RightTrigger"},
  };
  for (const Case& c : cases) EXPECT_EQ(icon(c.prompt), c.key) << static_cast<int>(c.prompt);
  // The controls panel's title prompt is the comment prompt's image.
  EXPECT_EQ(ControlsSettingsPanel::Instance()->TitlePrompt.Get(),
            menu->PromptIcons[static_cast<std::size_t>(MenuPrompt::TextSubmit)].Get());
  // A change of input mode re-reads them through the controls' change event.
  InputMode::SetMode(true);
  for (const Case& c : cases) EXPECT_EQ(icon(c.prompt), c.pad) << static_cast<int>(c.prompt);
  // Switching back proves the refresh works both ways, and keyboard mode is restored before the
  // test ends.
  InputMode::SetMode(false);
  EXPECT_EQ(icon(MenuPrompt::Back), "keys/Escape");
}

TEST_F(FrontEndMenuTest, EveryLabelOfTheMenuHasItsEnglishText) {
  MakeMenu();
  // Without this an empty list would pass, as the loop would check nothing.
  ASSERT_FALSE(menu->Labels.empty());
  for (const FrontEndMenu::MenuLabel& label : menu->Labels) {
    ASSERT_NE(label.Text.Get(), nullptr) << label.Key;
    // Checked apart from the text below, because both sides of that comparison could agree on a
    // key that has no entry.
    EXPECT_TRUE(Localization::CurrentTable().Contains(label.Key)) << label.Key;
    EXPECT_EQ(label.Text->GetText(), Localization::Get(label.Key));
  }
}

}  // namespace
}  // namespace gamecore::testing

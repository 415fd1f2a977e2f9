// The account menu over the real account client: the three buttons, the two account events in
// and outside a level, the status widget and its sign-out question.
#include "gamecore/platform/account_menu_page.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/localization.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/widgets/exclusive_quill_panel.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"
#include "tests/gamecore/platform/account_page_test_support.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

namespace names = account_screen_names;

// Runs the account menu with a real AccountService, message dialog and title menu, but without any
// request: sign-ins are made by setting the service's fields and raising its event. The menu
// reacts to the service's two events, and whether a SessionController exists decides where a
// sign-in leads: to the level list tab of the title menu without one, to the status widget with
// one. The tests read the outcome from the menu's Child, the active flags of the panels, the event
// system's selection and the click count of the tab button.
class AccountMenuPageTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    events = engine::GameObject::Create("events")->AddComponent<engine::ui::EventSystem>();
    auto* services = engine::GameObject::Create("services");
    messages = content::BuildMessageDialog(services);
    account = services->AddComponent<AccountService>();
    auto* title = engine::GameObject::Create("title");
    frontEnd = title->AddComponent<FrontEndMenu>();
    // The title menu gets a single tab, for MenuPage::LevelListPage. Clicks on its button are
    // counted in levelListClicks, which is how a test sees that the account menu opened the level
    // list.
    auto* tabObject = engine::GameObject::Create("level list tab", title);
    auto* levelList = tabObject->AddComponent<engine::ui::Button>();
    auto* tab = tabObject->AddComponent<ExclusiveQuillPanel>();
    tab->TabButton = levelList;
    tab->Page = MenuPage::LevelListPage;
    levelList->OnClick().Add(engine::Delegate<void()>::Lambda([this] { ++levelListClicks; }));
    frontEnd->MenuTabs = {tab};

    auto* menuObject = engine::GameObject::Create("menu");
    // The menu stays inactive until its buttons, pages and widget are attached; Show at the end
    // then works on a complete menu.
    menuObject->SetActive(false);
    menu = menuObject->AddComponent<AccountMenuPage>();
    auto* homeObject = engine::GameObject::Create("home", menuObject);
    home = homeObject->AddComponent<ScreenPanelBase>();
    menu->SignInButton = testing::AddFormButton(homeObject, "signInButton");
    menu->RegistrationButton = testing::AddFormButton(homeObject, "registrationButton");
    menu->RequestButton = testing::AddFormButton(homeObject, "requestButton");
    // The sign-in button is the home panel's only selectable, so it is the one selected when the
    // panel shows. The first test relies on this.
    home->SetSelectables({menu->SignInButton->Button.Get()});
    signIn = engine::GameObject::Create("signIn", menuObject)->AddComponent<ScreenPanelBase>();
    registration = engine::GameObject::Create("registration", menuObject)->AddComponent<ScreenPanelBase>();
    request = engine::GameObject::Create("request", menuObject)->AddComponent<ScreenPanelBase>();
    auto* widgetObject = engine::GameObject::Create("status", menuObject);
    widget = widgetObject->AddComponent<AccountStatusWidget>();
    widget->TitleText = engine::GameObject::Create("statusTitle", widgetObject)->AddComponent<engine::ui::Text>();
    widget->SignOutButton = testing::AddFormButton(widgetObject, "signOut");
    menu->HomePanel = home;
    menu->SignInPage = signIn;
    menu->RegistrationPage = registration;
    menu->RequestPage = request;
    menu->StatusWidget = widget;
    menu->SubPanels = {signIn, registration, request, widget};
    menu->Show();
    account->AccountMenu = menu;
  }
  engine::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }
  void Click(FormButton* button) { button->Button->OnClick().Raise(); }
  // Flag and name are set before the event is raised, so that a listener reading them already
  // finds the new state.
  void SignIn() {
    account->SignedIn = true;
    account->AccountName = "ann";
    account->SignedInEvent.Raise();
  }

  engine::ui::EventSystem* events = nullptr;
  MessageDialog* messages = nullptr;
  AccountService* account = nullptr;
  FrontEndMenu* frontEnd = nullptr;
  AccountMenuPage* menu = nullptr;
  ScreenPanelBase* home = nullptr;
  ScreenPanelBase* signIn = nullptr;
  ScreenPanelBase* registration = nullptr;
  ScreenPanelBase* request = nullptr;
  AccountStatusWidget* widget = nullptr;
  int levelListClicks = 0;
};

// The loop does not go back between clicks, so the second and third click replace the child that
// is already open. The request button has to come last, since the checks after the loop expect its
// page to be the current child.
TEST_F(AccountMenuPageTest, TheButtonsOpenTheirPagesAndTheRequestPageIsKnown) {
  EXPECT_EQ(Selected(), &menu->SignInButton->GetGameObject());
  const std::pair<FormButton*, ScreenPanelBase*> pairs[] = {
      {menu->SignInButton.Get(), signIn}, {menu->RegistrationButton.Get(), registration}, {menu->RequestButton.Get(), request}};
  for (const auto& [button, page] : pairs) {
    Click(button);
    EXPECT_EQ(menu->Child.Get(), page);
    EXPECT_TRUE(page->GetGameObject().ActiveSelf());
    EXPECT_FALSE(home->GetGameObject().ActiveSelf());
  }
  EXPECT_TRUE(menu->IsRequestPageCurrent());
  menu->Back();  // the page's close request brings the home panel back
  EXPECT_FALSE(menu->HasChild());
  EXPECT_FALSE(menu->IsRequestPageCurrent());
  EXPECT_TRUE(home->GetGameObject().ActiveSelf());
}

// No SessionController exists here, so the event clicks the level list tab once and leaves the
// sign-in page open. The second sign-in is raised while the menu is hidden, and the count has to
// stay at 1.
TEST_F(AccountMenuPageTest, ASignInOutsideALevelOpensTheLevelList) {
  Click(menu->SignInButton.Get());
  SignIn();
  EXPECT_EQ(levelListClicks, 1);
  EXPECT_EQ(menu->Child.Get(), signIn);  // the title menu takes it from here
  // Shown again, the menu starts at home and opens the status widget.
  menu->Hide();
  menu->Show();
  EXPECT_EQ(menu->Child.Get(), widget);
  EXPECT_EQ(widget->TitleText->GetText(), "Signed in as ann");  // the English title with the name in place
  // An inactive menu ignores the event.
  menu->Hide();
  SignIn();
  EXPECT_EQ(levelListClicks, 1);
}

TEST_F(AccountMenuPageTest, InALevelASignInShowsTheStatusWidgetAndASignOutGoesHome) {
  // The mere presence of a SessionController is what puts the menu in a level; nothing else about
  // the level is set up.
  engine::GameObject::Create("level")->AddComponent<SessionController>();
  Click(menu->SignInButton.Get());
  SignIn();
  EXPECT_EQ(levelListClicks, 0);
  EXPECT_EQ(menu->Child.Get(), widget);
  EXPECT_EQ(Selected(), &widget->SignOutButton->GetGameObject());
  // This is the service's own sign-out, without the question. Its event alone has to close the
  // widget and bring back the home panel.
  account->SignOut();
  EXPECT_FALSE(menu->HasChild());
  EXPECT_TRUE(home->GetGameObject().ActiveSelf());
  EXPECT_FALSE(widget->GetGameObject().ActiveSelf());
}

// Tries the three ways out of the question in turn. Closing it leaves both account and selection
// alone, the second button keeps the account and selects the sign-out button again, and the first
// button signs out. The sign-out comes last because the other two need a signed-in account.
TEST_F(AccountMenuPageTest, TheSignOutQuestionClosedWithBackSignsNothingOutAndSelectsNothing) {
  engine::GameObject::Create("level")->AddComponent<SessionController>();
  SignIn();
  Click(widget->SignOutButton.Get());
  ASSERT_TRUE(messages->IsOpen());
  EXPECT_EQ(messages->messageText->GetText(), Localization::Get(names::kSignOutQuestionKey));
  EXPECT_EQ(messages->secondLabel->GetText(), Localization::Get(names::kCancelKey));
  // Cleared by hand so that a selection made by closing the dialog would show up as something
  // other than null.
  events->SetSelectedGameObject(nullptr);
  messages->Close();
  EXPECT_TRUE(account->SignedIn);
  EXPECT_EQ(Selected(), nullptr);

  menu->PromptSignOut();
  messages->OnSecondButton();
  EXPECT_TRUE(account->SignedIn);
  EXPECT_EQ(Selected(), &widget->SignOutButton->GetGameObject());

  menu->PromptSignOut();
  messages->OnFirstButton();
  EXPECT_FALSE(account->SignedIn);
  EXPECT_FALSE(menu->HasChild());
}

TEST_F(AccountMenuPageTest, WithoutATitleMenuASignInOutsideALevelFails) {
  // DestroyImmediate removes the title menu at once, without waiting for a frame. The sign-in then
  // reaches for a destroyed object, and the error passes through the event's Raise to the caller.
  runtime().DestroyImmediate(&frontEnd->GetGameObject());
  EXPECT_THROW(SignIn(), engine::MissingReferenceError);
}

}  // namespace
}  // namespace gamecore

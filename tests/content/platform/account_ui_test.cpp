// The account screens as content builds them: the menu's home buttons and pages with their
// labels and errors, the status widget after a sign-in, the launcher opening the menu, and the
// text submit dialog opening and closing.
#include "content/platform/account_ui.h"

#include <gtest/gtest.h>

#include "content/hud/dialog_ui.h"
#include "content/input/input_ui.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/widgets/localized_string.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/account_status_widget.h"
#include "gamecore/platform/sign_in_page.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

namespace names = gamecore::account_screen_names;
using gamecore::Localization;

// Builds the account screens with content's own builder functions instead of loading a scene, then
// drives them through Show, button clicks, Back and Close. SetUp prepares the event system, prompt
// icons, message dialog and account service that the tests share. A page that opens another holds
// it as its Child, and the tests follow that link from the launcher to the menu and on to the
// sign-in page or status widget. LabelOf and ErrorOf read the text in the widgets, so the
// comparisons cover what is displayed and not just which key was assigned. LabelOf reads slot 0
// and gives an empty string when that slot cannot be read.
std::string LabelOf(const gamecore::LocalizedTextSlots* slots) {
  std::shared_ptr<gamecore::LocalizedString> string;
  if (!slots->TryGetString(0, string)) return std::string();
  return string->Target->GetText();
}

// The badge object's active state decides whether there is an error. A hidden badge gives an empty
// string even if its text still holds an earlier message.
std::string ErrorOf(const gamecore::InputFieldValidator* field) {
  const gamecore::BadgeButton* badge = field->ErrorBadge.Get();
  return badge->BadgeObject->ActiveSelf() ? badge->BadgeText->GetText() : std::string();
}

// Each test gets a fresh fixture, so both pointers are null until SetUp has run and are set again
// for every test.
class AccountUiTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before any object is created on top of it.
    GameTest::SetUp();
    events = BuildEventSystem();
    BuildPromptIcons();
    auto* services = engine::GameObject::Create("services");
    BuildMessageDialog(services);
    // The service is kept so that a test can put the account into a signed-in state by writing its
    // fields, without going through the sign-in page.
    account = services->AddComponent<gamecore::AccountService>();
  }
  engine::ui::EventSystem* events = nullptr;
  gamecore::AccountService* account = nullptr;
};

TEST_F(AccountUiTest, TheMenuStartsAtHomeAndItsSignInPageShowsBothErrors) {
  gamecore::AccountMenuPage* menu = BuildAccountMenu();
  EXPECT_FALSE(menu->GetGameObject().ActiveSelf());  // hidden until shown
  menu->Show();
  EXPECT_TRUE(menu->HomePanel->GetGameObject().ActiveSelf());
  // Showing the menu must also move the event system's selection to the sign-in button.
  EXPECT_EQ(events->CurrentSelectedGameObject(), &menu->SignInButton->GetGameObject());
  EXPECT_EQ(LabelOf(menu->SignInButton->Labels.Get()), Localization::Get(names::kSignInButtonKey));
  EXPECT_EQ(LabelOf(menu->RequestButton->Labels.Get()), Localization::Get(names::kRequestButtonKey));
  // Raising the click event runs the button's handlers directly, with no pointer or key input to
  // simulate.
  menu->SignInButton->Button->OnClick().Raise();
  // The cast gives null if no page or a different kind of page was opened, and the ASSERT then
  // stops the test before the fields are read.
  auto* page = dynamic_cast<gamecore::SignInPage*>(menu->Child.Get());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(menu->HomePanel->GetGameObject().ActiveSelf());
  EXPECT_EQ(LabelOf(page->NameField->LabelSlots.Get()), Localization::Get(names::kNameLabelKey));
  // Nothing has been typed yet, so both required-field errors must show at once, and the submit
  // button must be disabled for the same state.
  EXPECT_EQ(ErrorOf(page->NameField.Get()), Localization::Get(names::kAccountNameRequiredKey));
  EXPECT_EQ(ErrorOf(page->PasswordField.Get()), Localization::Get(names::kPasswordRequiredKey));
  EXPECT_FALSE(page->SubmitButton->Visual->IsInteractable());
  EXPECT_EQ(page->PasswordField->Field->GetInputType(), engine::ui::InputField::InputType::Password);
}

TEST_F(AccountUiTest, SignedInTheMenuOpensTheStatusWidgetWithoutSteamButtons) {
  gamecore::AccountMenuPage* menu = BuildAccountMenu();
  // The account state is written before Show, because the test expects Show itself to choose the
  // status widget over the home panel.
  account->SignedIn = true;
  account->AccountName = "ann";
  menu->Show();
  gamecore::AccountStatusWidget* widget = menu->StatusWidget.Get();
  // No button was clicked: the widget must already be the child right after Show.
  EXPECT_EQ(menu->Child.Get(), widget);
  EXPECT_EQ(widget->TitleText->GetText(), "Signed in as ann");
  EXPECT_TRUE(widget->SignOutButton->GetGameObject().ActiveSelf());
  // Neither linking nor unlinking is offered here; of the three buttons checked, only sign-out is
  // active.
  EXPECT_FALSE(widget->LinkButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(widget->UnlinkButton->GetGameObject().ActiveSelf());
}

TEST_F(AccountUiTest, TheLauncherOpensTheMenuAndGoesBack) {
  BuildOnScreenKeyboard();
  gamecore::AccountLauncherPage* launcher = BuildAccountLauncher();
  launcher->Show();
  EXPECT_EQ(LabelOf(launcher->OpenButton->Labels.Get()), Localization::Get(names::kLauncherButtonKey));
  EXPECT_EQ(LabelOf(launcher->BackPrompt.Get()), Localization::Get(names::kLauncherPromptKey));
  launcher->OpenButton->Button->OnClick().Raise();
  // The child must be the very page the launcher was linked to, not another one built on the
  // click. The ASSERT guards the checks on that page.
  ASSERT_EQ(launcher->Child.Get(), launcher->LinkedPage.Get());
  EXPECT_TRUE(launcher->LinkedPage->GetGameObject().ActiveSelf());
  // With a child open, going back closes the child and returns to the launcher's home panel; the
  // launcher itself stays.
  launcher->Back();
  EXPECT_FALSE(launcher->HasChild());
  EXPECT_TRUE(launcher->HomePanel->GetGameObject().ActiveSelf());
}

TEST_F(AccountUiTest, TheTextSubmitDialogOpensOnItsContextAndCloses) {
  gamecore::TextSubmitDialog* dialog = BuildTextSubmitDialog();
  EXPECT_EQ(gamecore::TextSubmitDialog::Instance(), dialog);
  EXPECT_FALSE(dialog->IsOpen());
  dialog->Show("topic", nullptr);
  EXPECT_TRUE(dialog->IsOpen());
  // Opening the dialog must make its input context the current one, and closing it must give that
  // up again.
  EXPECT_EQ(gamecore::InputContextStack::GetCurrent(), gamecore::TextSubmitDialog::kContextId);
  EXPECT_EQ(dialog->TitleText->GetText(), Localization::Get(names::kTextSubmitTitleKey));
  EXPECT_NE(dialog->ConfirmGlyph->GetSprite(), nullptr);
  dialog->Close();
  EXPECT_FALSE(dialog->IsOpen());
  // Only the dialog's own context is ruled out, so the test does not depend on which context was
  // current before.
  EXPECT_NE(gamecore::InputContextStack::GetCurrent(), gamecore::TextSubmitDialog::kContextId);
}

}  // namespace
}  // namespace content

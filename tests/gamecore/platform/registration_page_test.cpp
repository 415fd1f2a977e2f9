// The submit pages over the real account client: errors on show, the submit button following
// validity, the terms check, the confirmation against the stored password, the validity event
// and the character filters chained onto the fields.
#include "gamecore/platform/registration_page.h"

#include <gtest/gtest.h>

#include "content/input/input_ui.h"
#include "engine/core/game_object.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/account_request_page.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/sign_in_page.h"
#include "tests/gamecore/platform/account_page_test_support.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

namespace names = account_screen_names;
using testing::AddSubmitButton;
using testing::AddTermsCheck;
using testing::AddValidatedField;
using testing::ErrorOf;

// Types into account pages and checks three results together: the error text beside each field,
// the submit button and the values stored in the account client. Typed text passes the character
// filters first and is then validated; a valid value goes on to the client, and the button follows
// the validity of the page as a whole. The confirmation is compared with the password stored in
// the client, not with the text of the password field. Pages are wired while inactive and
// validated when shown. Expected errors are looked up by key here, so they follow the current
// language.
std::string Text(const char* key) { return Localization::Get(key); }

class AccountPagesTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    content::BuildEventSystem();
    // The client is in place before a test builds a page, since the pages write valid input into
    // it and the confirmation reads from it.
    auto* services = engine::GameObject::Create("services");
    services->AddComponent<MessageDialog>();
    account = services->AddComponent<AccountService>();
  }
  // A page of type T, its fields set by wire before its wake, then shown.
  template <class T, class Wire>
  T* BuildPage(Wire wire) {
    auto* object = engine::GameObject::Create("page");
    // An inactive object delays the page's wake until its fields are set. Woken earlier, the page
    // would find no fields to attach its filters to.
    object->SetActive(false);
    T* page = object->AddComponent<T>();
    page->SubmitButton = AddSubmitButton(object);
    wire(*page, object);
    object->SetActive(true);  // wake (hides it again: not shown yet)
    // Showing validates the page, so errors and the button state are there before anything is
    // typed.
    page->Show();
    return page;
  }
  bool SubmitOn(AccountSubmitPanel* page) { return page->SubmitButton->Visual->IsInteractable(); }
  // Replaces the whole text at once, as a paste would; the filters and the validation still run on
  // it.
  static void Type(InputFieldValidator* element, const std::string& text) { element->Field->SetText(text); }

  AccountService* account = nullptr;
};

TEST_F(AccountPagesTest, TheSignInPageShownEmptyShowsBothErrorsAndKeepsSubmitOff) {
  auto* page = BuildPage<SignInPage>([](SignInPage& p, engine::GameObject* o) {
    p.NameField = AddValidatedField(o, "name");
    p.PasswordField = AddValidatedField(o, "password");
  });
  EXPECT_EQ(ErrorOf(page->NameField.Get()), Text(names::kAccountNameRequiredKey));
  EXPECT_EQ(ErrorOf(page->PasswordField.Get()), Text(names::kPasswordRequiredKey));
  EXPECT_FALSE(SubmitOn(page));
  // Typing follows into the client; an invalid edit keeps the last valid name.
  Type(page->NameField.Get(), "ann");
  EXPECT_EQ(account->AccountName, "ann");
  EXPECT_EQ(ErrorOf(page->NameField.Get()), "");
  // One valid field is not enough while the password is still missing.
  EXPECT_FALSE(SubmitOn(page));
  Type(page->PasswordField.Get(), "pw");
  EXPECT_TRUE(SubmitOn(page));
  Type(page->NameField.Get(), "");
  EXPECT_EQ(account->AccountName, "ann");
  // The button follows the field, not the client, which still holds a usable name at this point.
  EXPECT_FALSE(SubmitOn(page));
  // The filters drop what the sets refuse, also in pasted text.
  Type(page->NameField.Get(), "a@b\"c%d\xc3\xa9");
  EXPECT_EQ(page->NameField->Field->Text(), "abcd");
  // The password set is wider: only the apostrophe and the slash are dropped here. The client
  // receives the filtered text, as the check on the stored password shows.
  Type(page->PasswordField.Get(), "\\],{:'/");
  EXPECT_EQ(page->PasswordField->Field->Text(), "\\],{:");
  EXPECT_EQ(account->Password, "\\],{:");
}

TEST_F(AccountPagesTest, TheFilterIsChainedAfterTheFieldsOwnCallback) {
  auto* page = BuildPage<SignInPage>([](SignInPage& p, engine::GameObject* o) {
    p.NameField = AddValidatedField(o, "name");
    // Set before the page wakes, so the page finds it and has to keep it. Returning 0 refuses the
    // character.
    p.NameField->Field->SetValidator([](const std::string&, int, char32_t c) -> char32_t { return c == 'x' ? 0 : c; });
    p.PasswordField = AddValidatedField(o, "password");
  });
  // The field's own callback drops the x and the page's filter drops the at sign. Had the page
  // replaced the callback, "xay" would be left; without the page's filter, "a@y".
  Type(page->NameField.Get(), "xa@y");
  EXPECT_EQ(page->NameField->Field->Text(), "ay");
}

// Adds the registration form to the page helpers. Its terms check starts switched off, so a test
// has to switch it on before the page can become valid.
class RegistrationPageTest : public AccountPagesTest {
 protected:
  RegistrationPage* Build() {
    return BuildPage<RegistrationPage>([](RegistrationPage& p, engine::GameObject* o) {
      p.NameField = AddValidatedField(o, "name");
      p.PasswordField = AddValidatedField(o, "password");
      p.ConfirmationField = AddValidatedField(o, "confirmation");
      p.ContactField = AddValidatedField(o, "contact");
      p.TermsCheck = AddTermsCheck(o);
      p.OptInToggle = engine::GameObject::Create("optIn", o)->AddComponent<engine::ui::Toggle>();
    });
  }
  // Makes the four text fields valid and leaves the terms alone. The password goes in before the
  // confirmation that is compared with it.
  void FillValid(RegistrationPage* page) {
    Type(page->NameField.Get(), "ann");
    Type(page->PasswordField.Get(), "pw");
    Type(page->ConfirmationField.Get(), "pw");
    Type(page->ContactField.Get(), "ann@example.org");
  }
  // A hidden badge counts as no error, whatever text it may still hold.
  static std::string TermsError(RegistrationPage* page) {
    const BadgeButton* badge = page->TermsCheck->ErrorBadge.Get();
    return badge->BadgeObject->ActiveSelf() ? badge->BadgeText->GetText() : std::string();
  }
};

TEST_F(RegistrationPageTest, TermsOffKeepsSubmitOffAndSwitchingThemOnEnablesItAtOnce) {
  auto* page = Build();
  int raised = 0;
  bool last = false;
  // Added after the page was shown, so the counter starts with the page already invalid and sees
  // only later changes.
  page->AddValidityListener(engine::Delegate<void(bool)>::Lambda([&](bool valid) {
    ++raised;
    last = valid;
  }));
  FillValid(page);
  EXPECT_EQ(TermsError(page), Text(names::kTermsRequiredKey));
  EXPECT_FALSE(SubmitOn(page));
  EXPECT_EQ(raised, 0);  // nothing while it stays invalid
  page->OptInToggle->SetIsOn(true);
  EXPECT_FALSE(SubmitOn(page));  // the opt-in changes nothing
  // The last missing condition. The button and the error must follow at once, with no frame
  // stepped and no field edited.
  page->TermsCheck->Toggle->SetIsOn(true);
  EXPECT_TRUE(SubmitOn(page));
  EXPECT_EQ(TermsError(page), "");
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(last);
  // Another valid address: the page is validated again, but the event reports changes of validity,
  // not edits.
  Type(page->ContactField.Get(), "ann@example.com");
  EXPECT_EQ(raised, 1);  // still valid: not raised again
}

TEST_F(RegistrationPageTest, AChangedPasswordMakesTheConfirmationShowTheMismatch) {
  auto* page = Build();
  page->TermsCheck->Toggle->SetIsOn(true);
  FillValid(page);
  ASSERT_TRUE(SubmitOn(page));
  // The confirmation field is not touched, yet its error must appear: a new stored password has to
  // trigger its check again.
  Type(page->PasswordField.Get(), "other");
  EXPECT_EQ(account->Password, "other");
  EXPECT_EQ(ErrorOf(page->ConfirmationField.Get()), Text(names::kPasswordMismatchKey));
  EXPECT_FALSE(SubmitOn(page));
  // An emptied password leaves the old one stored, which the confirmation still matches.
  Type(page->ConfirmationField.Get(), "other");
  // An empty password is invalid and never stored, so the client keeps "other" and the
  // confirmation shows no error. Only the password field does, which is enough to make the page
  // invalid.
  Type(page->PasswordField.Get(), "");
  EXPECT_EQ(account->Password, "other");
  EXPECT_EQ(ErrorOf(page->ConfirmationField.Get()), "");
  EXPECT_EQ(ErrorOf(page->PasswordField.Get()), Text(names::kPasswordRequiredKey));
  // A confirmation differing in letter case is refused.
  Type(page->PasswordField.Get(), "Other");
  EXPECT_EQ(ErrorOf(page->ConfirmationField.Get()), Text(names::kPasswordMismatchKey));
}

// Runs without the fixture, so no account client was created. The error is then a fixed text
// rather than one looked up by key.
TEST(AccountSubmitPanelConfirmation, WithoutAnAccountServiceTheFixedTextIsTheError) {
  std::string error;
  EXPECT_FALSE(AccountSubmitPanel::ValidateConfirmation("pw", error));
  EXPECT_EQ(error, names::kNoAccountServiceText);
}

TEST_F(AccountPagesTest, TheRequestPageAcceptsNamesAndAddresses) {
  auto* page = BuildPage<AccountRequestPage>(
      [](AccountRequestPage& p, engine::GameObject* o) { p.RequestField = AddValidatedField(o, "request"); });
  EXPECT_EQ(ErrorOf(page->RequestField.Get()), Text(names::kRequestTextRequiredKey));
  EXPECT_FALSE(SubmitOn(page));
  // The at sign, which the name field of the sign-in page drops, has to pass here because an
  // address is accepted too.
  Type(page->RequestField.Get(), "ann@example.org");
  EXPECT_TRUE(SubmitOn(page));
  EXPECT_EQ(account->RequestText, "ann@example.org");
  // Quotes are dropped and spaces kept.
  Type(page->RequestField.Get(), "a \"b\" c");
  EXPECT_EQ(page->RequestField->Field->Text(), "a b c");
}

TEST_F(AccountPagesTest, ASubmitWithoutValidFieldsSendsNothingAndLogs) {
  auto* page = BuildPage<SignInPage>([](SignInPage& p, engine::GameObject* o) {
    p.NameField = AddValidatedField(o, "name");
    p.PasswordField = AddValidatedField(o, "password");
  });
  // Announced before the click, which is when the page writes the line.
  ExpectLog(engine::LogType::Log, names::kSignInInvalidLog);
  // Raises the click event directly, so the button being disabled does not stop it. The page's own
  // handler has to check validity again before it sends anything.
  page->SubmitButton->Button->OnClick().Raise();
  EXPECT_FALSE(account->SignedIn);
}

}  // namespace
}  // namespace gamecore

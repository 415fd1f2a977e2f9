// The account status widget: which link buttons show for each identity kind, with and without
// Steam, and the two confirm questions its buttons open.
#include "gamecore/platform/account_status_widget.h"

#include <gtest/gtest.h>

#include "content/hud/dialog_ui.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"
#include "sdk/steam/environment.h"
#include "tests/gamecore/platform/steam_test_support.h"
#include "tests/gamecore/platform/account_page_test_support.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

namespace names = account_screen_names;

// Drives the status widget beside an account client and a message dialog, by calling it directly
// and by raising its buttons' click events. The result is read back in three places: the active
// flags of the button objects, the event system's current selection, and whether the client holds
// a valid link or unlink coroutine handle. Steam starts out absent, and a case that wants it has
// to start it and call Show again before the buttons reflect it.
class AccountStatusWidgetTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    events = engine::GameObject::Create("events")->AddComponent<engine::ui::EventSystem>();
    auto* services = engine::GameObject::Create("services");
    messages = content::BuildMessageDialog(services);
    account = services->AddComponent<AccountService>();
    auto* object = engine::GameObject::Create("status");
    // Switched off while the component is added and wired, so the widget wakes with its three
    // button references already set.
    object->SetActive(false);
    widget = object->AddComponent<AccountStatusWidget>();
    widget->SignOutButton = testing::AddFormButton(object, "signOut");
    widget->LinkButton = testing::AddFormButton(object, "link");
    widget->UnlinkButton = testing::AddFormButton(object, "unlink");
    object->SetActive(true);  // wakes hidden
    StepFrames(1);
  }
  void TearDown() override {
    GameTest::TearDown();
    steam::Environment::Reset();
  }
  // Reads the button's own flag and not its parents', so the answer doesn't depend on whether the
  // widget object itself is visible.
  bool Shown(const engine::Ref<FormButton>& button) const { return button->GetGameObject().ActiveSelf(); }
  engine::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }

  engine::ui::EventSystem* events = nullptr;
  MessageDialog* messages = nullptr;
  AccountService* account = nullptr;
  AccountStatusWidget* widget = nullptr;
};

TEST_F(AccountStatusWidgetTest, LinkButtonsFollowTheIdentityKindWhileSteamRuns) {
  struct Case {
    IdentityKind kind;
    bool link, unlink;
  };
  // The kind is written first because Show is the step that brings the buttons in line with it.
  // The number streamed out tells which kind of the loop failed.
  auto check = [this](const Case& c) {
    account->IdentityKind = c.kind;
    widget->Show();
    EXPECT_EQ(Shown(widget->LinkButton), c.link) << static_cast<int>(c.kind);
    EXPECT_EQ(Shown(widget->UnlinkButton), c.unlink) << static_cast<int>(c.kind);
    EXPECT_TRUE(Shown(widget->SignOutButton));
  };
  // Without Steam neither button shows, whatever the kind.
  for (const Case& c : {Case{IdentityKind::GameAccount, false, false}, Case{IdentityKind::Launcher, false, false},
                        Case{IdentityKind::Steam, false, false}}) {
    check(c);
  }
  testing::StartSteam(harness());
  // GameAccount comes back at the end, after two kinds that hide the link button, so each button
  // has to be switched in both directions and not just turned on.
  for (const Case& c : {Case{IdentityKind::GameAccount, true, false}, Case{IdentityKind::Launcher, false, true},
                        Case{IdentityKind::Steam, false, true}, Case{IdentityKind::GameAccount, true, false}}) {
    check(c);
  }
}

TEST_F(AccountStatusWidgetTest, TheLinkButtonStartsTheLink) {
  widget->LinkButton->Button->OnClick().Raise();
  EXPECT_TRUE(account->LinkRoutine.IsValid());
  EXPECT_FALSE(account->UnlinkRoutine.IsValid());
  // Linking asks nothing first, unlike unlinking: the click alone leaves a valid routine and the
  // dialog stays closed.
  EXPECT_FALSE(messages->IsOpen());
}

TEST_F(AccountStatusWidgetTest, TheUnlinkQuestionUnlinksOnlyWhenConfirmed) {
  widget->Show();
  widget->UnlinkButton->Button->OnClick().Raise();
  ASSERT_TRUE(messages->IsOpen());
  EXPECT_EQ(messages->messageText->GetText(), Localization::Get(names::kUnlinkQuestionKey));
  EXPECT_EQ(messages->firstLabel->GetText(), Localization::Get(names::kUnlinkConfirmKey));
  EXPECT_EQ(messages->secondLabel->GetText(), Localization::Get(names::kCancelKey));
  // Back closes it without either callback.
  events->SetSelectedGameObject(nullptr);
  messages->Close();
  EXPECT_FALSE(account->UnlinkRoutine.IsValid());
  // The selection was cleared before closing, so null here shows that the second button's
  // callback, which selects the sign-out button, did not run.
  EXPECT_EQ(Selected(), nullptr);
  // The second button selects the widget's first button again.
  widget->PromptUnlink();
  messages->OnSecondButton();
  EXPECT_FALSE(account->UnlinkRoutine.IsValid());
  EXPECT_EQ(Selected(), &widget->SignOutButton->GetGameObject());
  // Confirmed, the account client unlinks.
  widget->PromptUnlink();
  messages->OnFirstButton();
  // The handle was still invalid after both earlier ways out, so it can only come from this
  // confirmation.
  EXPECT_TRUE(account->UnlinkRoutine.IsValid());
}

TEST_F(AccountStatusWidgetTest, WithoutAnAccountClientRefreshFails) {
  // This takes down the object the dialog was built on as well, so neither the account nor the
  // messages pointer may be used afterwards.
  harness().runtime().DestroyImmediate(&account->GetGameObject());
  EXPECT_THROW(widget->Refresh(), engine::MissingReferenceError);
}

}  // namespace
}  // namespace gamecore

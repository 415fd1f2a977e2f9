// The account menu's navigation and its answers to the account client's events.
#include "gamecore/platform/account_menu_page.h"

#include "engine/core/object.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"

namespace gamecore {

namespace {

// Wires the account menu's buttons to its child pages and reacts when the account client reports a
// sign-in or sign-out. Awake attaches the click handlers and stores two event subscriptions, which
// OnDestroy drops because their delegates hold this page's pointer. When shown, the page goes home
// first and then opens the status widget if the client is signed in. The two helpers skip buttons
// that are not set.
template <auto Method>
void OnClickOf(const engine::Ref<FormButton>& formButton, AccountMenuPage* page) {
  FormButton* button = formButton.Get();
  if (button == nullptr || button->Button.Get() == nullptr) return;
  button->Button->OnClick().Add(engine::Delegate<void()>::Member<Method>(page));
}

void SetLabel(const engine::Ref<FormButton>& formButton, const char* key) {
  FormButton* button = formButton.Get();
  if (button == nullptr) return;
  if (LocalizedTextSlots* labels = button->Labels.Get()) labels->SetFirstKey(key);
}

}  // namespace

void AccountMenuPage::Awake() {
  AccountFormBase::Awake();
  WireButtons();
  SetLabels();
}

void AccountMenuPage::SetLabels() {
  SetLabel(SignInButton, account_screen_names::kSignInButtonKey);
  SetLabel(RegistrationButton, account_screen_names::kRegistrationButtonKey);
  SetLabel(RequestButton, account_screen_names::kRequestButtonKey);
}

void AccountMenuPage::OnDestroy() {
  signedIn_.Unsubscribe();
  signedOut_.Unsubscribe();
}

void AccountMenuPage::WireButtons() {
  if (AccountStatusWidget* widget = StatusWidget.Get()) {
    widget->AddListener(engine::Delegate<void()>::Member<&AccountMenuPage::OnCloseRequested>(this));
  }
  OnClickOf<&AccountMenuPage::OpenSignIn>(SignInButton, this);
  OnClickOf<&AccountMenuPage::OpenRegistration>(RegistrationButton, this);
  OnClickOf<&AccountMenuPage::OpenRequest>(RequestButton, this);
  // Without an account client at this moment no subscription is made, and nothing here tries again
  // later.
  if (AccountService* service = AccountService::Instance()) {
    signedIn_ = service->SignedInEvent.Subscribe(
        engine::Delegate<void()>::Member<&AccountMenuPage::LeaveAfterAccountChange>(this));
    signedOut_ = service->SignedOutEvent.Subscribe(engine::Delegate<void()>::Member<&AccountMenuPage::ResetToHome>(this));
  }
}

void AccountMenuPage::OnShown() {
  AccountFormBase::SelectDefault();
  ShowHome();
  RefreshState();
}

// Both callers run ShowHome first, so for a signed-in player the status widget is the child opened
// last.
void AccountMenuPage::RefreshState() {
  AccountStatusWidget* widget = StatusWidget.Get();
  const AccountService* service = AccountService::Instance();
  if (widget != nullptr && service != nullptr && service->SignedIn) OpenChild(widget);
}

void AccountMenuPage::RefreshStatus() { StatusWidget->Refresh(); }

void AccountMenuPage::PromptSignOut() { StatusWidget->PromptSignOut(); }

// Handles SignedInEvent. An inactive page ignores it. While a SessionController exists a level is
// running, so the page stays open and shows the signed-in state; otherwise the front-end menu's
// level list button is clicked, as a player would do.
void AccountMenuPage::LeaveAfterAccountChange() {
  if (!IsPanelActive()) return;
  if (!IsOutsideLevel()) {
    ShowHome();
    RefreshState();
    return;
  }
  FrontEndMenu* menu = FrontEndMenu::Instance();
  if (menu == nullptr) throw engine::MissingReferenceError("AccountMenuPage: no FrontEndMenu");
  menu->ClickButton(kLevelListButtonId);
}

bool AccountMenuPage::IsOutsideLevel() { return SessionController::Instance() == nullptr; }

}  // namespace gamecore

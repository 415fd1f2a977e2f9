// The account status widget.
#include "gamecore/platform/account_status_widget.h"

#include "engine/core/object.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"

namespace gamecore {

namespace names = account_screen_names;

namespace {

// Connects the signed-in account view to the account client and to the question dialog. Awake
// wires the buttons once; after that OnShown selects the default, fits the link buttons to the
// client's state and writes the title. The widget keeps no copy of the account state but looks the
// client up whenever it needs it. Signing out and unlinking first pass through MessageDialog,
// whose callbacks run later and therefore hold engine references instead of raw pointers.
AccountService& LiveService() {
  AccountService* service = AccountService::Instance();
  if (service == nullptr) throw engine::MissingReferenceError("AccountStatusWidget: no AccountService");
  return *service;
}

// Switches the button's whole game object, not just its interactable state. An unset reference is
// skipped, so a scene may leave the button out.
void SetButtonShown(const engine::Ref<FormButton>& button, bool shown) {
  if (FormButton* element = button.Get()) element->GetGameObject().SetActive(shown);
}

}  // namespace

void AccountStatusWidget::Awake() {
  ScreenPanelBase::Awake();
  DefaultSelectionSet::Sequence selectables;
  // A button joins the selectables only when both its FormButton and the engine button inside it
  // are set. The order of the wire calls is thus the order of the list: sign out, link, unlink.
  auto wire = [&](const engine::Ref<FormButton>& button, engine::Delegate<void()> onClick) {
    FormButton* element = button.Get();
    if (element == nullptr) return;
    if (engine::ui::Button* engineButton = element->Button.Get()) {
      engineButton->OnClick().Add(onClick);
      selectables.push_back(engineButton);
    }
  };
  wire(SignOutButton, engine::Delegate<void()>::Member<&AccountStatusWidget::PromptSignOut>(this));
  wire(LinkButton, engine::Delegate<void()>::Member<&AccountStatusWidget::LinkSteam>(this));
  wire(UnlinkButton, engine::Delegate<void()>::Member<&AccountStatusWidget::PromptUnlink>(this));
  SetSelectables(selectables);
}

void AccountStatusWidget::OnShown() {
  SelectDefault();
  Refresh();
  UpdateTitle();
}

void AccountStatusWidget::Refresh() {
  const AccountService& service = LiveService();
  SetButtonShown(LinkButton, AccountService::IsSteamAvailable() && service.IdentityKind == IdentityKind::GameAccount);
  SetButtonShown(UnlinkButton, service.IsPlatformLinked());
}

void AccountStatusWidget::LinkSteam() { LiveService().LinkSteam(); }

void AccountStatusWidget::Unlink() { LiveService().UnlinkSteam(); }

void AccountStatusWidget::UpdateTitle() {
  engine::ui::Text* title = TitleText.Get();
  if (title == nullptr) return;
  const AccountService* service = AccountService::Instance();
  const std::string name = service != nullptr ? service->AccountName : std::string();
  std::string text = Localization::Get(names::kStatusTitleKey);
  const std::string placeholder = "{0}";
  // Replaces the first placeholder only, and a translation without one is shown unchanged. With
  // "Account: {0}" and the name "Ann", the three characters at index 9 give way to "Ann", which
  // makes "Account: Ann".
  if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), name);
  title->SetText(text);
}

void AccountStatusWidget::PromptSignOut() {
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) throw engine::MissingReferenceError("AccountStatusWidget: no MessageDialog");
  AccountService* current = AccountService::Instance();
  if (current == nullptr) throw engine::MissingReferenceError("AccountStatusWidget: no AccountService");
  // Ties the answer to the client that was current when the question opened, even if another one
  // has become current by the time the player confirms.
  const engine::Ref<AccountService> service(current);
  // The dialog can still hold its callbacks after this widget has gone, so they keep a reference
  // and test it before use.
  const engine::Ref<AccountStatusWidget> self(this);
  dialog->Show(std::string(), Localization::Get(names::kSignOutQuestionKey), Localization::Get(names::kSignOutConfirmKey),
               Localization::Get(names::kCancelKey), nullptr,
               [service] { service->SignOut(); },
               [self] {
                 if (AccountStatusWidget* widget = self.Get()) widget->SelectDefault();
               },
               0);
}

void AccountStatusWidget::PromptUnlink() {
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) throw engine::MissingReferenceError("AccountStatusWidget: no MessageDialog");
  // Unlike the sign-out question, this one captures no client. Unlink looks it up on confirmation,
  // so a missing client throws then and not when the question opens.
  const engine::Ref<AccountStatusWidget> self(this);
  dialog->Show(std::string(), Localization::Get(names::kUnlinkQuestionKey), Localization::Get(names::kUnlinkConfirmKey),
               Localization::Get(names::kCancelKey), nullptr,
               [self] {
                 if (AccountStatusWidget* widget = self.Get()) widget->Unlink();
               },
               [self] {
                 if (AccountStatusWidget* widget = self.Get()) widget->SelectDefault();
               },
               0);
}

}  // namespace gamecore

// The account status widget.
#include "gamecore/platform/account_status_widget.h"

#include "engine/core/object.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"

namespace gamecore {

namespace names = account_screen_names;

void AccountStatusWidget::Awake() {
  ScreenPanelBase::Awake();
  DefaultSelectionSet::Sequence selectables;
  if (FormButton* button = SignOutButton.Get()) {
    if (engine::ui::Button* engineButton = button->Button.Get()) {
      engineButton->OnClick().Add(engine::Delegate<void()>::Member<&AccountStatusWidget::PromptSignOut>(this));
      selectables.push_back(engineButton);
    }
  }
  SetSelectables(selectables);
}

void AccountStatusWidget::OnShown() {
  SelectDefault();
  Refresh();
  UpdateTitle();
}

void AccountStatusWidget::Refresh() {
  AccountService* service = AccountService::Instance();
  if (service == nullptr) throw engine::MissingReferenceError("AccountStatusWidget: no AccountService");
  shownIdentityKind_ = static_cast<int>(service->IdentityKind);
}

void AccountStatusWidget::UpdateTitle() {
  engine::ui::Text* title = TitleText.Get();
  if (title == nullptr) return;
  const AccountService* service = AccountService::Instance();
  const std::string name = service != nullptr ? service->AccountName : std::string();
  std::string text = Localization::Get(names::kStatusTitleKey);
  const std::string placeholder = "{0}";
  if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), name);
  title->SetText(text);
}

void AccountStatusWidget::PromptSignOut() {
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) throw engine::MissingReferenceError("AccountStatusWidget: no MessageDialog");
  AccountService* current = AccountService::Instance();
  if (current == nullptr) throw engine::MissingReferenceError("AccountStatusWidget: no AccountService");
  const engine::Ref<AccountService> service(current);
  const engine::Ref<AccountStatusWidget> self(this);
  dialog->Show(std::string(), Localization::Get(names::kSignOutQuestionKey), Localization::Get(names::kSignOutConfirmKey),
               Localization::Get(names::kCancelKey), nullptr,
               [service] { service->SignOut(); },
               [self] {
                 if (AccountStatusWidget* widget = self.Get()) widget->SelectDefault();
               },
               0);
}

}  // namespace gamecore

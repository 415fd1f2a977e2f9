// The status widget stand-in's refresh.
#include "gamecore/platform/account_status_widget.h"

#include "gamecore/platform/account_service.h"

namespace gamecore {

void AccountStatusWidget::Refresh() {
  if (AccountService* service = AccountService::Instance()) shownIdentityKind_ = static_cast<int>(service->IdentityKind);
}

}  // namespace gamecore

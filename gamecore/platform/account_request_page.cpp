// The request page.
#include "gamecore/platform/account_request_page.h"

#include "engine/core/log.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"

namespace gamecore {

namespace names = account_screen_names;

// Checks one text field and hands its text to the account client. Awake wires the field after the
// base has run, and Submit repeats the validity check itself, so invalid text is logged and never
// sent.
void AccountRequestPage::Awake() {
  AccountSubmitPanel::Awake();
  WireField<&AccountSubmitPanel::SetRequestText>(RequestField, &InputCharFilters::EmailOrNameChar, this, nullptr);
  SelectFieldByDefault(RequestField);
}

bool AccountRequestPage::IsValid() { return Check(RequestField, InputCharFilters::RequestTextValidator()); }

void AccountRequestPage::Submit() {
  if (!IsValid()) {
    engine::Debug::Log(names::kRequestInvalidLog);
    return;
  }
  AccountService* service = AccountService::Instance();
  if (service == nullptr) throw engine::MissingReferenceError("AccountRequestPage: no AccountService");
  // Must be set before the call: the client builds the request body from RequestText, possibly
  // only after it has connected.
  service->RequestText = TextOf(RequestField);
  service->SendFieldRequest();
}

}  // namespace gamecore

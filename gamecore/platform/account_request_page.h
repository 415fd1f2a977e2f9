// AccountRequestPage: one field, the account name or contact a request is about; submitting
// sends it through the account client.
#pragma once

#include "gamecore/platform/account_submit_panel.h"

namespace gamecore {

class AccountRequestPage : public AccountSubmitPanel {
 public:
  engine::Ref<InputFieldValidator> RequestField;

  bool IsValid() override;
  void Submit() override;

 protected:
  void Awake() override;
};

}  // namespace gamecore

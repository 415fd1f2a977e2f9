// AccountMenuPage: the account screen that holds the sign-in, registration and request pages.
// A small stand-in until the account pages are built: it knows its current child page, its
// request page and its status widget.
#pragma once

#include "engine/core/component.h"
#include "gamecore/platform/account_status_widget.h"

namespace gamecore {

class AccountMenuPage : public engine::Component {
 public:
  engine::Ref<engine::Component> CurrentChild;
  engine::Ref<engine::Component> RequestPage;
  engine::Ref<AccountStatusWidget> StatusWidget;

  bool IsRequestPageCurrent() const { return RequestPage.Get() != nullptr && CurrentChild == RequestPage; }
};

}  // namespace gamecore

// AccountFormPageA: the first account form page. Its one element of its own shows only while
// the page is bound to data and no level is running; it is refreshed when the page is enabled.
#pragma once

#include "engine/core/component.h"
#include "gamecore/platform/account_form_base.h"

namespace gamecore {

class AccountFormPageA : public AccountFormBase {
 public:
  engine::Ref<engine::Component> boundElement;  // its game object is switched

  void RefreshBoundElement();

 protected:
  void OnEnable() override;
};

}  // namespace gamecore

// AccountStatusWidget: the account screen's status line. A small stand-in until the account
// pages are built: Refresh re-reads the account client's state into the texts it shows.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace gamecore {

class AccountStatusWidget : public engine::Component {
 public:
  // Re-reads the account state (the stand-in keeps the identity kind it last saw).
  void Refresh();
  int ShownIdentityKind() const { return shownIdentityKind_; }

 private:
  int shownIdentityKind_ = 0;
};

}  // namespace gamecore

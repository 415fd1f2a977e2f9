// The required toggle's check.
#include "gamecore/platform/required_field_check.h"

#include "gamecore/foundation/localization.h"
#include "gamecore/platform/account_screen_names.h"

namespace gamecore {

// Hides the badge before reading the toggle, so an error from an earlier call does not outlast a
// successful one.
bool RequiredFieldCheck::Check() {
  ErrorBadge->HideBadge();
  if (Toggle->IsOn()) return true;
  ErrorBadge->ShowBadge(Localization::Get(account_screen_names::kTermsRequiredKey));
  return false;
}

}  // namespace gamecore

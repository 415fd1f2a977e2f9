// The connection-lost notice and the rounded ratio.
#include "gamecore/platform/connection_lost_notice.h"

#include <cmath>

#include "engine/core/object.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/platform/online_service_names.h"

namespace gamecore {

// Shows one message while requests go unanswered. ApplyRule routes a response code to Show or
// Reset on the single instance, and the Shown flag they share keeps a run of code 0 from opening
// the box again.
ConnectionLostNotice& ConnectionLostNotice::GetInstance() {
  static ConnectionLostNotice instance;
  return instance;
}

void ConnectionLostNotice::Show() {
  if (Shown) return;
  MessageDialog* dialog = MessageDialog::Instance();
  // Thrown before Shown is set, so a failed show leaves the flag false and the next code 0 tries
  // again.
  if (dialog == nullptr) throw engine::MissingReferenceError("ConnectionLostNotice: no MessageDialog");
  Shown = true;
  dialog->ShowMessage(Localization::Get(online_names::kConnectionLostTitleKey),
                      Localization::Get(online_names::kConnectionLostTextKey), nullptr);
}

void ConnectionLostNotice::ApplyRule(long responseCode) {
  if (responseCode != 0) {
    GetInstance().Reset();
  } else {
    GetInstance().Show();
  }
}

void ConnectionLostNotice::ResetStatic() { GetInstance().Shown = false; }

std::int32_t RoundedRatio(std::int32_t a, std::int32_t b) {
  // The raised divisor avoids division by zero: 7 / 0 gives 7. Ties go to even, so 5 / 2 gives 2
  // and 7 / 2 gives 4.
  const float divisor = b <= 0 ? 1.0f : static_cast<float>(b);
  const float quotient = static_cast<float>(a) / divisor;
  // nearbyint follows the default rounding mode, which is to nearest, ties to even.
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(quotient)));
}

}  // namespace gamecore

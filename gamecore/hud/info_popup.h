// InfoPopup: base of the in-game info popups, at most one of which is current. Stand-in: the
// current-popup slot; showing, hiding and the popup texts come with the interface's own work.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class InfoPopup : public engine::Component {
 public:
  // The open popup, or null.
  static InfoPopup* Current();
  static void SetCurrent(InfoPopup* popup);
  static void ClearCurrent();
  static void Reset();
};

}  // namespace gamecore

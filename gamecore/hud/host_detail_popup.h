// HostDetailPopup: the detail popup of a hovered upgrade host. Stand-in: Show makes it the
// current info popup and Hide clears it again; the kill count, target mode and their listeners
// come with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class HostDetailPopup : public InfoPopup {
 public:
  engine::Ref<engine::Component> shown;  // the host shown; none while hidden

  // Takes the host as a component (the host's header comes after this one).
  void Show(engine::Component& host) {
    shown = &host;
    InfoPopup::SetCurrent(this);
  }
  void Hide() {
    if (InfoPopup::Current() != this) return;
    shown = nullptr;
    InfoPopup::ClearCurrent();
  }
};

}  // namespace gamecore

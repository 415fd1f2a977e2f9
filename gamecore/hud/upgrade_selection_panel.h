// UpgradeSelectionPanel: the HUD's panel for choosing an upgrade. Stand-in: its close, which
// hides the panel and pops the upgrade-panel input context, and its event of an applied
// upgrade; the choice comes with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"

namespace gamecore {

class UpgradeSelectionPanel : public engine::Component {
 public:
  // Raised each time an ordinary (not gated) upgrade is applied to a host.
  static engine::Event<>& UpgradeApplied() {
    static engine::Event<> event("UpgradeSelectionPanel::UpgradeApplied");
    return event;
  }
  static void Reset() { UpgradeApplied().RemoveAllListeners(); }

  void Close() {
    GetGameObject().SetActive(false);
    InputContextStack::PopIfTop(InputContext::UpgradePanel);
  }
};

}  // namespace gamecore

// UpgradeSelectionPanel: the HUD's panel for choosing an upgrade. Stand-in: its close, which
// hides the panel and pops the upgrade-panel input context; the choice comes with the
// interface's own work; Open shows the panel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"

namespace gamecore {

class UpgradeHost;

class UpgradeSelectionPanel : public engine::Component {
 public:
  // Opens the panel for the host (stand-in: shows the panel).
  virtual void Open(UpgradeHost& /*forHost*/) { GetGameObject().SetActive(true); }
  void Close() {
    GetGameObject().SetActive(false);
    InputContextStack::PopIfTop(InputContext::UpgradePanel);
  }
};

}  // namespace gamecore

// EdgeBonusPopup: the info popup of a kind-4 network. Stand-in: its target; the texts Refresh
// shows come with the interface's own work.
#pragma once

#include "gamecore/hud/info_popup.h"

namespace gamecore {

class Kind4Edge;

class EdgeBonusPopup : public InfoPopup {
 public:
  engine::Ref<Kind4Edge> target;
  // Shows the target network's values.
  virtual void Refresh() {}
};

}  // namespace gamecore

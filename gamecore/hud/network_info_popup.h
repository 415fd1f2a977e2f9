// NetworkInfoPopup: the info popup of a kind-5 network. Stand-in: its target; the texts Refresh
// shows come with the interface's own work.
#pragma once

#include "gamecore/hud/info_popup.h"

namespace gamecore {

class Kind5Edge;

class NetworkInfoPopup : public InfoPopup {
 public:
  engine::Ref<Kind5Edge> target;
  // Shows the target network's values.
  virtual void Refresh() {}
};

}  // namespace gamecore

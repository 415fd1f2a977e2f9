// TilePowerBase: the power on a power tile. Stand-in: the used flag and the kind and refresh
// hooks; the board event, visuals and concrete powers come with the combat code's own work.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TilePowerBase : public engine::Component {
 public:
  bool used = false;
  // Every concrete power answers its own constant kind 1 to 16.
  virtual int GetKind() const { return 0; }
  // Called after a restore.
  virtual void Refresh() {}
  void MarkUsed() { used = true; }
};

}  // namespace gamecore

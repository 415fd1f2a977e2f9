// TilePowerBase: the power on a power tile. Stand-in: the used flag, the kind and refresh hooks
// and the kinds a level allows; the board event, visuals and concrete powers come with the
// combat code's own work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/core/level_store.h"

namespace gamecore {

class TilePowerBase : public engine::Component {
 public:
  bool used = false;
  // Every concrete power answers its own constant kind 1 to 16.
  virtual int GetKind() const { return 0; }
  // Called after a restore.
  virtual void Refresh() {}
  void MarkUsed() { used = true; }
  // Outside layout play mode 1 every kind is allowed; mode 1 leaves out 2, 3, 4, 7 to 12 and 15.
  static bool IsKindAllowed(int kind) {
    LevelStore* store = LevelStore::Instance();
    const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
    if (record == nullptr || record->layout.playMode != 1) return true;
    const bool refused = kind == 2 || kind == 3 || kind == 4 || (kind >= 7 && kind <= 12) || kind == 15;
    return !refused;
  }
};

}  // namespace gamecore

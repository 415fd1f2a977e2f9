// What the board uses of combat and buildings on its tiles: the tile power, the boost building
// and the upgrade host, as the tile record reads and restores them. Minimal stand-ins until
// the combat code provides them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/board/tile_save_record.h"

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

class BoostBuilding : public engine::Component {
 public:
  std::int32_t level = 0;
  std::int32_t bonusPercent = 0;
  bool fired = false;
  std::int32_t pieceIndex = 0;  // the building piece the tile was built from
  std::int32_t link = 0;  // the id of the tile the link names; 0 = none (as the tile record stores it)
  void Activate() { fired = true; }
};

class UpgradeHost : public engine::Component {
 public:
  std::int32_t bestNetworkTotal = 0;
  UpgradeHostRecord record;  // the stand-in's captured state
  static UpgradeHostRecord Capture(const UpgradeHost& host) { return host.record; }
  static void Restore(UpgradeHost& host, const UpgradeHostRecord& saved) { host.record = saved; }
};

}  // namespace gamecore

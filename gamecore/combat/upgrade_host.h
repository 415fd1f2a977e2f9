// UpgradeHost: the upgrades of a tile that carries a building. Stand-in: keeps the saved record
// as it was restored, and its attacker mount; the upgrades and panel come with the combat code's
// own work.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

class UpgradeHost : public engine::Component {
 public:
  engine::Ref<AttackerMount> mount;  // whose attacker receives the network bonus
  std::int32_t bestNetworkTotal = 0;
  // The host's display model; its RendererMaterialSwapper lights up with the tile's kind-6 sides.
  engine::Ref<engine::GameObject> display;
  // Opens the upgrade selection panel for this host; the panel comes with the combat code's own
  // work, so for now it does nothing.
  void OpenUpgradePanel() {}

  static UpgradeHostRecord Capture(const UpgradeHost& host) { return host.record_; }
  static void Restore(UpgradeHost& host, const UpgradeHostRecord& saved) { host.record_ = saved; }

 private:
  UpgradeHostRecord record_;  // what the host's upgrades would capture
};

}  // namespace gamecore

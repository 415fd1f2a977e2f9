// UpgradeHost: adding an upgrade object, the shared pool and the host's tile.
#include "gamecore/combat/upgrade_host.h"

#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/upgrade_base.h"
#include "gamecore/economy/scoring_group.h"

namespace gamecore {

void UpgradeHost::AddUpgrade(const std::shared_ptr<UpgradeBase>& upgrade) {
  if (upgrade == nullptr) return;
  upgrade->Apply(*this);
  AddUpgrade(upgrade->Id());
  ScoringGroup::RefreshAllHostIndicators();
}

std::int32_t UpgradeHost::AvailablePoints() { return ScoringGroup::AvailableUpgradePoints(); }

HexTile* UpgradeHost::TileOf(const engine::Component& component) {
  return component.GetGameObject().GetComponentInParent<HexTile>(true);
}

}  // namespace gamecore

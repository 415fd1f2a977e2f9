// BoardObjectE: the neighbour achievement.
#include "gamecore/board/board_object_e.h"

#include "engine/core/transform.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/platform/achievement_manager.h"

namespace gamecore {

// Compares the placed tile's cell with the neighbours of the object's own cell, which is worked
// out from its world position. The first match asks for the unlock and ends the search; without an
// achievement manager nothing happens.
void BoardObjectE::OnTilePlaced(HexTile* tile) {
  BoardObject::OnTilePlaced(tile);
  if (tile == nullptr || !engine::IsAlive(tile)) return;
  const HexCell own = HexGridRegistry::WorldToCellPacked(GetTransform().Position());
  for (const HexCell neighbour : own.Neighbours()) {
    if (neighbour == tile->Cell()) {
      if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Unlock(kNeighbourAchievement);
      return;
    }
  }
}

}  // namespace gamecore

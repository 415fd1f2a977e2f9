// BoardObjectC: conversion keeping kind-6 sides, the perk boost and the silent spread.
#include "gamecore/board/board_object_c.h"

#include "engine/core/transform.h"
#include "gamecore/board/board_object_b.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/interaction/placement_controller.h"

namespace gamecore {

// Runs one conversion for two cases: a tile placed on the object, and a tile under a member that
// spreading has just added. Both end in ApplyToTile, which converts the sides, boosts a perk found
// on the tile and shows the applied child. A held tile passes only while the placement controller
// is committing; otherwise nothing on it changes.
void BoardObjectC::ApplyToTile(HexTile* tile) {
  if (tile == nullptr || !engine::IsAlive(tile)) return;
  if (HexTile::IsHeld(engine::Ref<HexTile>(tile))) {
    const PlacementController* controller = PlacementController::Instance();
    if (controller == nullptr || !controller->IsCommitting()) return;
  }
  BoardObjectB::ConvertTile(tile, true);
  if (PerkBase* perk = tile->GetGameObject().GetComponentInChildren<PerkBase>(true)) perk->boosted = true;
  if (engine::GameObject* applied = appliedChild.Get()) applied->SetActive(true);
}

void BoardObjectC::OnTilePlaced(HexTile* tile) {
  BoardObject::OnTilePlaced(tile);
  ApplyToTile(tile);
}

bool BoardObjectC::TrySpread(HexCell& cell) {
  // Reset before the first exit, so the caller reads {0, 0} when there is no map or group.
  cell = {0, 0};
  MapManager* map = MapManager::Instance();
  if (map == nullptr || !group || !map->FindFreeCellNear(*group, kSpreadFilter, cell)) return false;
  map->PlaceGroupMember(*group, cell);
  if (const AssetRegistry* registry = AssetRegistry::Instance()) {
    if (engine::GameObject* effect = PrefabPool::Spawn(registry->spreadEffect2Prefab)) {
      effect->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
      effect->SetActive(true);
    }
  }
  // The new member is looked up by its cell and converts the tile there directly, without the base
  // OnTilePlaced. Another class or an empty cell gives null from the cast and skips this.
  if (auto* member = dynamic_cast<BoardObjectC*>(HexGridRegistry::ObjectAt(cell).Get())) {
    member->ApplyToTile(HexGridRegistry::TileAt(cell).Get());
  }
  // C groups report no cell to the fit index.
  return false;
}

}  // namespace gamecore

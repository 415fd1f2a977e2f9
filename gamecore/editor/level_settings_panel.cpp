// The settings panel's static board operations.
#include "gamecore/editor/level_settings_panel.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/editor/cell_inspector_section.h"

namespace gamecore {
namespace {

bool Holds(const std::vector<engine::Ref<HexTile>>& tiles, const HexTile* tile) {
  return std::any_of(tiles.begin(), tiles.end(), [tile](const engine::Ref<HexTile>& t) { return t.Get() == tile; });
}

// The live, not held tiles reached from first over neighbouring tiles, never entering removed.
std::vector<engine::Ref<HexTile>> RegionFrom(HexTile* first, const HexTile* removed) {
  std::vector<engine::Ref<HexTile>> region{first};
  std::deque<HexTile*> queue{first};
  while (!queue.empty()) {
    HexTile* tile = queue.front();
    queue.pop_front();
    for (const HexCell cell : HexTile::NeighbourCellsOf(tile->Cell())) {
      HexTile* next = HexGridRegistry::TileAt(cell).Get();
      if (next == nullptr || next == removed || HexTile::IsHeld(next) || Holds(region, next)) continue;
      region.emplace_back(next);
      queue.push_back(next);
    }
  }
  return region;
}

}  // namespace

std::vector<engine::Ref<HexTile>> LevelSettingsPanel::CollectBoostGroup(HexTile* start) {
  std::vector<engine::Ref<HexTile>> set;
  if (start == nullptr) return set;
  std::deque<HexTile*> queue{start};
  std::vector<engine::Ref<HexTile>> queued{start};
  while (!queue.empty()) {
    HexTile* tile = queue.front();
    queue.pop_front();
    set.emplace_back(tile);
    for (const HexCell cell : HexTile::NeighbourCellsOf(tile->Cell())) {
      HexTile* next = HexGridRegistry::TileAt(cell).Get();
      if (next == nullptr || next->kind != 6 || Holds(queued, next)) continue;
      queued.emplace_back(next);
      queue.push_back(next);
    }
  }
  return set;
}

void LevelSettingsPanel::RemoveTile(HexTile* tile) {
  if (tile == nullptr) return;
  engine::Runtime& runtime = engine::Runtime::Current();
  if (auto* trigger = tile->GetGameObject().GetComponent<ProximityEventTrigger>()) {
    CellInspectorSection::RemoveTrigger(trigger);
  }
  if (tile->kind == 6) {
    std::int32_t lastLevel = 0;
    for (const auto& member : CollectBoostGroup(tile)) {
      HexTile* live = member.Get();
      if (live == nullptr || HexTile::IsHeld(live)) continue;
      if (auto* building = live->GetGameObject().GetComponentInChildren<BoostBuilding>(true)) {
        lastLevel = building->level;
      }
      runtime.Destroy(&live->GetGameObject());
    }
    for (const auto& entry : BoostBuilding::AllBuildings()) {
      BoostBuilding* building = entry.Get();
      if (building == nullptr || building->level <= lastLevel) continue;
      --building->level;
      building->UpdateBonusPercent();
    }
    return;
  }
  if (tile->kind == 5) {
    for (const HexCell cell : HexTile::NeighbourCellsOf(tile->Cell())) {
      HexTile* neighbour = HexGridRegistry::TileAt(cell).Get();
      if (neighbour == nullptr || HexTile::IsHeld(neighbour)) continue;
      const auto region = RegionFrom(neighbour, tile);
      const bool keptAlive = std::any_of(region.begin(), region.end(), [](const engine::Ref<HexTile>& t) {
        const HexTile* live = t.Get();
        return live != nullptr && live->kind == 5;
      });
      if (keptAlive) continue;
      for (const auto& member : region) {
        if (HexTile* live = member.Get()) live->SetActive(false);
      }
      tile->SetActive(false);
    }
  }
  runtime.Destroy(&tile->GetGameObject());
}

}  // namespace gamecore

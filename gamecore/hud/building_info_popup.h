// BuildingInfoPopup: the info popup of a boost building. Stand-in: its target and Refresh, which
// keeps the texts it would display (the feature's value as a whole number, and the percent).
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class BuildingInfoPopup : public InfoPopup {
 public:
  engine::Ref<BoostBuilding> Target;
  std::string valueText;
  std::string percentText;

  virtual void Refresh() {
    const BoostBuilding* building = Target.Get();
    if (building == nullptr) return;
    const TileFeature* feature = building->GetComponent<TileFeature>();
    valueText = feature != nullptr ? std::to_string(static_cast<long long>(feature->hitPointFactor)) : std::string();
    percentText = std::to_string(building->BonusPercent());
  }
};

}  // namespace gamecore

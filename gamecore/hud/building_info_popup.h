// BuildingInfoPopup: the info popup of a hovered boost building: its multiplier and bonus.
#pragma once

#include "engine/ui/graphic.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class BoostBuilding;

class BuildingInfoPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> subtitleText;
  engine::Ref<engine::ui::Text> multiplierText;
  engine::Ref<engine::ui::Text> bonusText;
  engine::Ref<BoostBuilding> target;  // the building shown

  void Show(BoostBuilding* building);
  // The multiplier is the building's tile feature multiplier truncated to a whole number.
  void Refresh() override;
};

}  // namespace gamecore

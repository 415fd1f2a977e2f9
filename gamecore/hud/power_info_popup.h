// PowerInfoPopup: the info popup of a hovered tile power: its shown kind's icon, its name and
// its description. The target is the hovered power's component; the power is the first
// TilePowerBase among its children.
#pragma once

#include "engine/ui/graphic.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class PowerInfoPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<engine::Component> target;  // the hovered power's component

  void Show(engine::Component* power);
  void Refresh() override;
};

}  // namespace gamecore

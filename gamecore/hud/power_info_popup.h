// PowerInfoPopup: the info popup of a tile power. Stand-in: Show makes it the current info popup
// and keeps the icon, title and description it would display; Hide clears it when current.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/sprite.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class PowerInfoPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Sprite> icon;
  std::string title;
  std::string description;

  virtual void Show(const TilePowerBase& power) {
    GetGameObject().SetActive(true);
    InfoPopup::SetCurrent(this);
    icon = power.IconOf();
    title = power.GetName();
    description = power.GetDescription();
  }
  virtual void Hide() {
    if (InfoPopup::Current() != this) return;
    GetGameObject().SetActive(false);
    InfoPopup::ClearCurrent();
  }
};

}  // namespace gamecore

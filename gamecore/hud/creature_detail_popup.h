// CreatureDetailPopup: the live detail popup of a hovered creature. Stand-in: Show makes it the
// current info popup and Hide clears it again; the title, stats and effect icons come with the
// interface's own work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class Creature;

class CreatureDetailPopup : public InfoPopup {
 public:
  engine::Ref<Creature> shown;  // the creature shown; none while hidden

  void Show(Creature& creature);
  void Hide();
};

}  // namespace gamecore

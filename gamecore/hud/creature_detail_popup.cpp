// CreatureDetailPopup: showing and hiding as the current info popup.
#include "gamecore/hud/creature_detail_popup.h"

#include "gamecore/combat/creature.h"

namespace gamecore {

void CreatureDetailPopup::Show(Creature& creature) {
  shown = &creature;
  InfoPopup::SetCurrent(this);
}

void CreatureDetailPopup::Hide() {
  if (InfoPopup::Current() != this) return;
  shown = nullptr;
  InfoPopup::ClearCurrent();
}

}  // namespace gamecore

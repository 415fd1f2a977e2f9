// FlagEffect: the hidden look follows whether the flag is active.
#include "gamecore/combat/flag_effect.h"

#include "gamecore/combat/creature.h"

namespace gamecore {

void FlagEffect::Attach(Creature& owner) {
  CreatureEffect::Attach(owner);
  shown = true;
  owner.SetMaterialState(true);
}

void FlagEffect::RefreshOwner() {
  if (Creature* owner = Owner()) owner->SetMaterialState(IsActive());
}

void FlagEffect::Expire() {
  expired = true;
  RefreshOwner();
}

void FlagEffect::Hide() {
  shown = false;
  RefreshOwner();
}

void FlagEffect::Show() {
  shown = true;
  RefreshOwner();
}

}  // namespace gamecore

// FlagPerk: a perk on a kind-1 tile's perk object. Stand-in: the class; the effect comes with the combat code's own work.
#pragma once

#include <cstdint>

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class FlagPerk : public PerkBase {
};

}  // namespace gamecore

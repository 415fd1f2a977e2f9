// SpeedPerk: a perk on a kind-1 tile's perk object. Stand-in: its value; the effect comes with the combat code's own work.
#pragma once

#include <cstdint>

#include "gamecore/combat/perk_base.h"

namespace gamecore {

class SpeedPerk : public PerkBase {
 public:
  std::int32_t value = 0;  // the amount the perk gives
};

}  // namespace gamecore

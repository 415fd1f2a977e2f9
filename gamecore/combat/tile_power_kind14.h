// TilePowerKind14: the tile power of kind-8 tiles (power kind 14). Stand-in: its kind; the effect comes with the combat code's own work.
#pragma once

#include <cstdint>

#include "gamecore/combat/tile_power_base.h"

namespace gamecore {

class TilePowerKind14 : public TilePowerBase {
 public:
  int GetKind() const override { return 14; }
};

}  // namespace gamecore

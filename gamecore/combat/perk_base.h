// PerkBase: a perk component on a tile. Stand-in: its use count and boosted flag; the perk
// effects, tiers and stars come with the combat code's own work.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace gamecore {

class PerkBase : public engine::Component {
 public:
  std::int32_t useCount = 0;
  bool boosted = false;  // the perk's value counts 1.5 times
};

}  // namespace gamecore

// ArmourModifier: a creature modifier a kind-1 tile carries. Stand-in: its step; the effect on the tile's creatures comes with the combat code's own work.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace gamecore {

class ArmourModifier : public engine::Component {
 public:
  std::int32_t step = 0;  // how much the modifier adds per use
};

}  // namespace gamecore

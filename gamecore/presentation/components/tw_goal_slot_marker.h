// TWGoalSlotMarker: marks the child of a tile that its goal slot keeps in the goal's record
// (the tile factory finds it among the children, inactive ones included). It does nothing
// itself.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TWGoalSlotMarker : public engine::Component {};

}  // namespace gamecore

// TWGoalSlotMarker: marks the child of a tile that a goal slot shows when its goal completes.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TWGoalSlotMarker : public engine::Component {};

}  // namespace gamecore

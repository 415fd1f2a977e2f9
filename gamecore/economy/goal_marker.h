// GoalMarker: the marker above a tile with a goal. Stand-in: the pair of indicator objects that
// an upgrade host switches while the tile has a current goal; its click event and status widget
// come with the goals' own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class GoalMarker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> freePointObject;  // shown while the host has free points
  engine::Ref<engine::GameObject> availableObject;  // shown while only the shared pool has points
};

}  // namespace gamecore

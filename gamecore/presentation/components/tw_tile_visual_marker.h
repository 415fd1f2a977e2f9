// TWTileVisualMarker: marks the child of a tile whose renderer shows the tile's feature visual
// (the tile factory sets it up per tile kind; the upcoming-tile strip rescales it on its
// preview copies). It does nothing itself.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TWTileVisualMarker : public engine::Component {};

}  // namespace gamecore

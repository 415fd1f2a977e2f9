// TWTileVisualMarker: marks the object inside a tile prefab whose renderer shows the tile's
// feature visual (coloured by the feature kind).
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TWTileVisualMarker : public engine::Component {};

}  // namespace gamecore

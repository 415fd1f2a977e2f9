// TileConversionParts: the parts of a tile's model that a board object's conversion fades and
// switches off besides the side dressings: the tile's base renderers and, on a kind-0 tile, its
// building's visual. Prefab data, set by the tile prefabs.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace gamecore {

class TileConversionParts : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Renderer>> baseRenderers;  // the tile's own model
  engine::Ref<engine::GameObject> buildingVisual;            // the building's visual child (kind-0 tiles)
};

}  // namespace gamecore

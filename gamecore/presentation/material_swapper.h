// MaterialSwapper: a tile part that shows a marked material while some featured tile's connector
// path runs through its tile. Stand-in: complete as the board calls it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace gamecore {

class HexTile;

class MaterialSwapper : public engine::Component {
 public:
  engine::Ref<engine::Renderer> renderer;
  std::string plainMaterial;
  std::string markedMaterial;
  std::int32_t counter = 0;

  // Slot 1 of the renderer's materials: the marked material while counter > 0, else the plain.
  void ApplyState();
  // Adds one per tile of featured whose committed group contains tile, then applies the state.
  void SetStateFor(const HexTile& tile, const std::vector<engine::Ref<HexTile>>& featured);
};

}  // namespace gamecore

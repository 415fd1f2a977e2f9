// MaterialSwapper: a tile part that shows an active material in its renderer's second slot
// while some tile with an active feature has it in its group, else an inactive material.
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
  // Active sources counted since the last ResetState.
  std::int32_t ActiveSourceCount = 0;

  // Slot 1 of the renderer's materials: the marked material while ActiveSourceCount is not 0,
  // else the plain. A renderer with fewer than two slots is given two.
  void ApplyState();
  // Adds one per tile of featured whose committed group contains tile, then applies the state.
  void SetStateFor(const HexTile& tile, const std::vector<engine::Ref<HexTile>>& featured);
  // Count back to 0, then ApplyState.
  void ResetState();
  // Count + 1, then ApplyState.
  void AddActiveSource();
};

}  // namespace gamecore

// MaterialSwapper: a tile part that shows an active material in its renderer's second slot
// while some tile with an active feature has it in its group, else an inactive material.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace gamecore {

class HexTile;

class MaterialSwapper : public engine::Component {
 public:
  engine::Ref<engine::Material> activeMaterial;
  engine::Ref<engine::Material> inactiveMaterial;
  // The object's own renderer, found at wake.
  engine::Ref<engine::Renderer> renderer;
  // Active sources counted since the last ResetState.
  std::int32_t ActiveSourceCount = 0;
  // The renderer's own material instances, taken once at wake.
  std::vector<engine::Ref<engine::Material>> materials;

  // Slot 1: the active material while ActiveSourceCount is not 0, else the inactive one; then
  // the whole array back onto the renderer. Fewer than two slots fail (std::out_of_range).
  void ApplyState();
  // Adds one per tile of featured whose committed group contains tile, then applies the state.
  void SetStateFor(const HexTile& tile, const std::vector<engine::Ref<HexTile>>& featured);
  // Count back to 0, then ApplyState.
  void ResetState();
  // Count + 1, then ApplyState.
  void AddActiveSource();

 protected:
  void Awake() override;
};

}  // namespace gamecore

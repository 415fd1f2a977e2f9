// MaterialSwapper: the counter and the material slot.
#include "gamecore/presentation/material_swapper.h"

#include "gamecore/board/hex_tile.h"

namespace gamecore {

void MaterialSwapper::ApplyState() {
  engine::Renderer* target = renderer.Get();
  if (target == nullptr) return;
  if (target->materials.size() < 2) target->materials.resize(2);
  target->materials[1] = ActiveSourceCount != 0 ? markedMaterial : plainMaterial;
}

void MaterialSwapper::SetStateFor(const HexTile& tile, const std::vector<engine::Ref<HexTile>>& featured) {
  for (const auto& entry : featured) {
    const HexTile* source = entry.Get();
    if (source == nullptr) continue;
    for (const auto& member : source->groups.committedGroup) {
      if (member.Get() == &tile) {
        ++ActiveSourceCount;
        break;
      }
    }
  }
  ApplyState();
}

void MaterialSwapper::ResetState() {
  ActiveSourceCount = 0;
  ApplyState();
}

void MaterialSwapper::AddActiveSource() {
  ++ActiveSourceCount;
  ApplyState();
}

}  // namespace gamecore

// MaterialSwapper: the counter and the material slot.
#include "gamecore/presentation/material_swapper.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

// Keeps a count of active sources and shows it as one of two materials in slot 1. The material
// array is read once at wake, and each change of the count ends in ApplyState, which edits that
// array and hands it back whole.
void MaterialSwapper::Awake() {
  renderer = GetGameObject().GetComponent<engine::Renderer>();
  if (engine::Renderer* own = renderer.Get()) materials = own->Materials();
}

void MaterialSwapper::ApplyState() {
  // An object without a renderer also ends here, since its array stays empty.
  if (materials.size() < 2) {
    throw std::out_of_range("MaterialSwapper on '" + GetGameObject().Name() + "': its renderer has fewer than two material slots.");
  }
  materials[1] = ActiveSourceCount != 0 ? activeMaterial : inactiveMaterial;
  if (engine::Renderer* target = renderer.Get()) target->SetMaterials(materials);
}

void MaterialSwapper::SetStateFor(const HexTile& tile, const std::vector<engine::Ref<HexTile>>& featured) {
  // Adds to the present count instead of starting over: from 1, two matching tiles give 3. Empty
  // references are skipped.
  for (const auto& entry : featured) {
    const HexTile* source = entry.Get();
    if (source == nullptr) continue;
    for (const auto& member : source->groups.committedGroup) {
      if (member.Get() == &tile) {
        ++ActiveSourceCount;
        // One featured entry counts once, even if its group lists the tile twice.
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

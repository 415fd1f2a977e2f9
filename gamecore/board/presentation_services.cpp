// Stand-ins for the presentation services the board calls.
#include "gamecore/board/presentation_services.h"

#include "gamecore/board/hex_tile.h"

namespace gamecore {
namespace {

// Holds the board's highlight, effect and material state changes. Both trigger calls append to one
// static list that lasts until Reset, with a flag telling fixed-strength entries from the rest.
// The highlight toggles and the material swapper skip references whose object is gone.
std::vector<RenderEffectDriver::Trigger>& Triggers() {
  static std::vector<RenderEffectDriver::Trigger> triggers;
  return triggers;
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) {
    if (auto* live = object.Get()) live->SetActive(active);
  }
}

}  // namespace

void HighlightGroupToggle::Show() {
  SetAllActive(objects, true);
  if (auto* extra = extraObject.Get()) extra->SetActive(true);
}

void HighlightGroupToggle::Hide() {
  SetAllActive(objects, false);
  if (auto* extra = extraObject.Get()) extra->SetActive(false);
}

void RenderEffectDriver::TriggerAt(engine::Vector3 position, float strength) {
  Triggers().push_back({position, strength, false});
}

void RenderEffectDriver::TriggerFixed(engine::Vector3 position) {
  Triggers().push_back({position, kFixedStrength, true});
}

const std::vector<RenderEffectDriver::Trigger>& RenderEffectDriver::Triggered() { return Triggers(); }

void RenderEffectDriver::Reset() { Triggers().clear(); }

// Growing to two entries keeps slot 0 as it is and makes slot 1 writable on a renderer with fewer
// materials.
void MaterialSwapper::ApplyState() {
  engine::Renderer* target = renderer.Get();
  if (target == nullptr) return;
  if (target->materials.size() < 2) target->materials.resize(2);
  target->materials[1] = counter > 0 ? markedMaterial : plainMaterial;
}

// The counter is added to, not restarted: from 0, two featured tiles whose groups hold this tile
// give 2. The break makes a group that lists the tile twice count once.
void MaterialSwapper::SetStateFor(const HexTile& tile, const std::vector<engine::Ref<HexTile>>& featured) {
  for (const auto& entry : featured) {
    const HexTile* source = entry.Get();
    if (source == nullptr) continue;
    for (const auto& member : source->groups.committedGroup) {
      if (member.Get() == &tile) {
        ++counter;
        break;
      }
    }
  }
  ApplyState();
}

}  // namespace gamecore

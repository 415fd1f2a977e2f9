// Renderer: what a drawn part of an object shows, as data: its material slots by name. Nothing
// is drawn; code and tests read the slots.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  // The material in each slot, by name; slot 0 is the main material.
  std::vector<std::string> materials;

  // The material assets drawn in each slot. Reading the array gives a copy; changes take
  // effect when it is assigned back.
  std::vector<Ref<Material>> SharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<Ref<Material>> materials) { sharedMaterials_ = std::move(materials); }
  // Slot 0's material (null when there is none); assigning it replaces slot 0 (adding it to an
  // empty renderer).
  Material* SharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0].Get(); }
  void SetMaterial(Material* material) {
    if (sharedMaterials_.empty()) {
      sharedMaterials_.emplace_back(material);
    } else {
      sharedMaterials_[0] = material;
    }
  }

 private:
  std::vector<Ref<Material>> sharedMaterials_;
};

}  // namespace engine

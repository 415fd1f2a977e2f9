// Renderer: what a drawn part of an object shows, as data: its material slots by name, and
// material copies made at run time with named float properties. Nothing is drawn; code and
// tests read the slots and the copies.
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

  // Replaces every slot's material by a new copy of it ("<name> (Instance)") and returns the
  // copies, one per slot. Copies made before are destroyed.
  std::vector<Ref<Material>> CopyMaterials() {
    DestroyCopies();
    for (const std::string& name : materials) copies_.emplace_back(Material::Create(name + " (Instance)"));
    return copies_;
  }
  // The copies in use, one per slot; empty while the renderer shows its shared materials. A
  // destroyed copy reads absent in its slot.
  const std::vector<Ref<Material>>& MaterialCopies() const { return copies_; }
  // Destroys a copy: its slot no longer shows it.
  void DestroyCopy(Material* copy) { Material::Destroy(copy); }

 protected:
  // Copies belong to their renderer.
  void OnDestroy() override { DestroyCopies(); }

 private:
  void DestroyCopies() {
    for (const Ref<Material>& copy : copies_) Material::Destroy(copy.Get());
    copies_.clear();
  }

  std::vector<Ref<Material>> copies_;
};

}  // namespace engine

// Renderer: what a drawn part of an object shows, as data: its material slots by name, and
// material copies made at run time with named float properties. Nothing is drawn; code and
// tests read the slots and the copies.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  // What a camera's render draws of it: a flat polygon in the object's local space (at least
  // three points, in order around its edge) filled with one colour. Without one nothing is
  // drawn.
  std::vector<Vector3> outline;
  Color color = Color::White();

  // The box the renderer occupies in its object's local space; culling tests its world box.
  Bounds localBounds{Vector3::Zero(), Vector3::One()};
  // Draws sort by sorting layer first (lower first).
  int sortingLayer = 0;
  unsigned renderingLayerMask = 1u;
  // Set by each camera's culling: whether it was in view of the last camera culled.
  bool isVisible = false;
  // Combined into a static batch at build time (its own bounds then no longer follow the mesh).
  bool isPartOfStaticBatch = false;
  // In a static batch: the first submesh of the combined mesh that is this renderer's.
  int subMeshStartIndex = 0;
  // The world box: the local box's eight corners through the object's transform.
  Bounds WorldBounds() const;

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

  // This renderer's own instances of its slots' materials: on the first read each shared
  // material is replaced by a copy named "<name> (Instance)" (an empty slot stays empty), which
  // the renderer owns and destroys with itself; later reads give the same instances. Reading
  // the array gives a copy; SetMaterials assigns one back.
  std::vector<Ref<Material>> Materials() {
    if (!instanced_) {
      instanced_ = true;
      for (Ref<Material>& slot : sharedMaterials_) {
        if (const Material* source = slot.Get()) {
          slot = Material::Instantiate(*source);
          instances_.push_back(slot);
        }
      }
    }
    return sharedMaterials_;
  }
  void SetMaterials(std::vector<Ref<Material>> materials) {
    instanced_ = true;
    sharedMaterials_ = std::move(materials);
  }


 protected:
  // Copies belong to their renderer.
  void OnDestroy() override {
    DestroyCopies();
    for (const Ref<Material>& instance : instances_) Material::Destroy(instance.Get());
    instances_.clear();
  }

 private:
  void DestroyCopies() {
    for (const Ref<Material>& copy : copies_) Material::Destroy(copy.Get());
    copies_.clear();
  }

  std::vector<Ref<Material>> copies_;
  std::vector<Ref<Material>> sharedMaterials_;
  std::vector<Ref<Material>> instances_;  // made by the first Materials() read
  bool instanced_ = false;
};

// A renderer of a fixed mesh.
class MeshRenderer : public Renderer {};

// A renderer of a mesh bent by a skeleton.
class SkinnedMeshRenderer : public Renderer {};

}  // namespace engine

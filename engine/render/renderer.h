// Renderer: what a drawn part of an object shows, as data: its material slots by name, and
// material copies made at run time with named float properties. Nothing is drawn; code and
// tests read the slots and the copies.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// A material copy: the material it was copied from and the float properties set on it.
class Material {
 public:
  explicit Material(std::string source) : source_(std::move(source)) {}
  const std::string& Source() const { return source_; }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  // 0 for a property never set.
  float GetFloat(const std::string& property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }

 private:
  std::string source_;
  std::map<std::string, float> floats_;
};

class Renderer : public Component {
 public:
  // The material in each slot, by name; slot 0 is the main material.
  std::vector<std::string> materials;

  // Replaces every slot's material by a new copy of it and returns the copies (one per slot).
  std::vector<std::shared_ptr<Material>> CopyMaterials() {
    copies_.clear();
    for (const std::string& name : materials) copies_.push_back(std::make_shared<Material>(name));
    return copies_;
  }
  // The copies in use, one per slot; empty while the renderer shows its shared materials.
  const std::vector<std::shared_ptr<Material>>& MaterialCopies() const { return copies_; }
  // Destroys a copy: its slot no longer shows it.
  void DestroyCopy(const std::shared_ptr<Material>& copy) {
    for (auto& slot : copies_) {
      if (slot == copy) slot.reset();
    }
  }

 private:
  std::vector<std::shared_ptr<Material>> copies_;
};

}  // namespace engine

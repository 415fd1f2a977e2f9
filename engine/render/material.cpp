// Materials, their copies and the property-name ids.
#include "engine/render/material.h"

#include <memory>

#include "engine/core/asset_store.h"

namespace engine {

Material* Material::Create(std::string name, std::string shader) {
  return AssetStore<Material>::Add(std::make_unique<Material>(std::move(name), std::move(shader)));
}

Material* Material::Instantiate(const Material& source) {
  Material* copy = AssetStore<Material>::Add(std::make_unique<Material>(source.Name() + " (Instance)", source.shader_));
  copy->floats_ = source.floats_;
  copy->colors_ = source.colors_;
  copy->textures_ = source.textures_;
  copy->keywordSpace_ = source.keywordSpace_;
  copy->enabledKeywords_ = source.enabledKeywords_;
  return copy;
}

void Material::Destroy(Material* material) { AssetStore<Material>::Destroy(material); }
void Material::Reset() { AssetStore<Material>::Reset(); }

int Material::PropertyToId(const std::string& name) {
  // Ids are never reset: a static id taken once stays valid for the process.
  static std::unordered_map<std::string, int> ids;
  auto [it, added] = ids.emplace(name, static_cast<int>(ids.size()) + 1);
  return it->second;
}

void Material::SetKeyword(const std::string& keyword, bool on) {
  if (!HasLocalKeyword(keyword)) return;
  if (on) {
    enabledKeywords_.insert(keyword);
  } else {
    enabledKeywords_.erase(keyword);
  }
}

float Material::GetFloat(int propertyId) const {
  auto it = floats_.find(propertyId);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(int propertyId) const {
  auto it = colors_.find(propertyId);
  return it == colors_.end() ? Color() : it->second;
}

Object* Material::GetTexture(int propertyId) const {
  auto it = textures_.find(propertyId);
  return it == textures_.end() ? nullptr : it->second.Get();
}

}  // namespace engine

// Materials, their copies and the property-name ids.
#include "engine/render/material.h"

#include <memory>

#include "engine/core/asset_store.h"

namespace engine {

// Materials are handed to AssetStore, which Create, Destroy and Reset all go through, while
// callers hold plain pointers. Each kind of property has its own hash map keyed by the integer
// from PropertyToId, so one id may hold a float and a colour side by side. Getters look up with
// find, so reading a property that was never set adds no entry and the Has checks stay true to
// what was set. Snapshot turns these maps into a self-contained record for logging.
Material* Material::Create(std::string name, std::string shader) {
  return AssetStore<Material>::Add(std::make_unique<Material>(std::move(name), std::move(shader)));
}

Material* Material::Instantiate(const Material& source) {
  Material* copy = AssetStore<Material>::Add(std::make_unique<Material>(source.Name() + " (Instance)", source.shader_));
  // The maps are copied by value, so later changes to either material's entries don't reach the
  // other; textures are copied as references, so both name the same texture objects.
  copy->floats_ = source.floats_;
  copy->colors_ = source.colors_;
  copy->textures_ = source.textures_;
  copy->vectors_ = source.vectors_;
  copy->matrices_ = source.matrices_;
  copy->keywordSpace_ = source.keywordSpace_;
  copy->enabledKeywords_ = source.enabledKeywords_;
  return copy;
}

void Material::Destroy(Material* material) { AssetStore<Material>::Destroy(material); }
void Material::Reset() { AssetStore<Material>::Reset(); }

int Material::PropertyToId(const std::string& name) {
  // Ids are never reset: a static id taken once stays valid for the process.
  static std::unordered_map<std::string, int> ids;
  // The size is read before the insertion, so the first name gets 1 and the second 2. For a known
  // name emplace inserts nothing and returns the existing entry, leaving its id unchanged.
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
  // Null has two sources here: no entry at all, or an entry whose reference holds no live texture.
  // HasTexture tells them apart, as it only looks for the entry.
  return it == textures_.end() ? nullptr : it->second.Get();
}

Vector4 Material::GetVector(int propertyId) const {
  auto it = vectors_.find(propertyId);
  return it == vectors_.end() ? Vector4() : it->second;
}

Matrix4x4 Material::GetMatrix(int propertyId) const {
  auto it = matrices_.find(propertyId);
  return it == matrices_.end() ? Matrix4x4::Identity() : it->second;
}

MaterialSnapshot Material::Snapshot() const {
  MaterialSnapshot s;
  s.material = Id();
  s.floats.insert(floats_.begin(), floats_.end());
  s.vectors.insert(vectors_.begin(), vectors_.end());
  s.colors.insert(colors_.begin(), colors_.end());
  // Only the texture's id is stored, so the record holds no reference to the texture. One set to
  // none still gets an entry.
  for (const auto& [id, texture] : textures_) s.textures[id] = texture.Id();
  s.matrices.insert(matrices_.begin(), matrices_.end());
  s.keywords = enabledKeywords_;
  return s;
}

float MaterialSnapshot::Float(int id) const {
  auto it = floats.find(id);
  return it == floats.end() ? 0.0f : it->second;
}

Vector4 MaterialSnapshot::VectorAt(int id) const {
  auto it = vectors.find(id);
  return it == vectors.end() ? Vector4() : it->second;
}

ObjectId MaterialSnapshot::Texture(int id) const {
  auto it = textures.find(id);
  return it == textures.end() ? ObjectId{} : it->second;
}

}  // namespace engine

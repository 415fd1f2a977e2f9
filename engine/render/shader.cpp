// Shaders in their store, the registered entries, shader-pass tag ids and global state.
#include "engine/render/shader.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/core/asset_store.h"
#include "engine/render/render_types.h"

namespace engine {
namespace {

// Keeps shader registrations apart from the shader objects made from them. Register stores an
// entry, and Find turns it into a shader on first request, then remembers that shader by name.
// Global textures, floats, vectors and keywords sit in one process-wide block, which Reset clears
// together with the shaders and entries. Tag ids live in a separate table that Reset leaves alone.
struct Entry {
  std::vector<std::string> passTags;
  int renderQueue = 2000;
};

std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}

// The shader already made for each registered name; a slot reads empty again once its shader is
// destroyed.
std::unordered_map<std::string, Ref<Shader>>& Found() {
  static std::unordered_map<std::string, Ref<Shader>> found;
  return found;
}

struct Globals {
  std::unordered_map<int, Ref<Object>> textures;
  std::unordered_map<int, float> floats;
  std::unordered_map<int, Vector4> vectors;
  std::set<std::string> keywords;
};

Globals& GlobalState() {
  static Globals globals;
  return globals;
}

// Names indexed by tag id. Index 0 is taken from the start, so real tags begin at 1 and a default
// ShaderTagId matches none of them.
std::vector<std::string>& TagNames() {
  static std::vector<std::string> names{""};
  return names;
}

}  // namespace

int Shader::FindPass(const std::string& tag) const {
  for (std::size_t i = 0; i < passTags.size(); ++i) {
    if (passTags[i] == tag) return static_cast<int>(i);
  }
  return -1;
}

Shader* Shader::Create(std::string name) { return AssetStore<Shader>::Add(std::make_unique<Shader>(std::move(name))); }
void Shader::Destroy(Shader* shader) { AssetStore<Shader>::Destroy(shader); }

void Shader::Reset() {
  AssetStore<Shader>::Reset();
  Entries().clear();
  Found().clear();
  ResetGlobals();
}

void Shader::Register(const std::string& name, std::vector<std::string> tags, int queue) {
  Entries()[name] = Entry{std::move(tags), queue};
  // Dropping the remembered shader makes the next Find build one from the new entry; a shader
  // already handed out keeps its old tags and queue.
  Found().erase(name);
}

Shader* Shader::Find(const std::string& name) {
  auto entry = Entries().find(name);
  if (entry == Entries().end()) return nullptr;
  Ref<Shader>& slot = Found()[name];
  // True on the first request and also after the shader was destroyed, so a registered name can be
  // found again.
  if (!slot) {
    Shader* shader = Create(name);
    shader->passTags = entry->second.passTags;
    shader->renderQueue = entry->second.renderQueue;
    slot = shader;
  }
  return slot.Get();
}

void Shader::SetGlobalTexture(int propertyId, Object* texture) { GlobalState().textures[propertyId] = Ref<Object>(texture); }
Object* Shader::GetGlobalTexture(int propertyId) {
  auto it = GlobalState().textures.find(propertyId);
  return it == GlobalState().textures.end() ? nullptr : it->second.Get();
}
void Shader::SetGlobalFloat(int propertyId, float value) { GlobalState().floats[propertyId] = value; }
float Shader::GetGlobalFloat(int propertyId) {
  auto it = GlobalState().floats.find(propertyId);
  return it == GlobalState().floats.end() ? 0.0f : it->second;
}
void Shader::SetGlobalVector(int propertyId, Vector4 value) { GlobalState().vectors[propertyId] = value; }
Vector4 Shader::GetGlobalVector(int propertyId) {
  auto it = GlobalState().vectors.find(propertyId);
  return it == GlobalState().vectors.end() ? Vector4() : it->second;
}
void Shader::EnableKeyword(const std::string& keyword) { GlobalState().keywords.insert(keyword); }
void Shader::DisableKeyword(const std::string& keyword) { GlobalState().keywords.erase(keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) { return GlobalState().keywords.count(keyword) != 0; }
void Shader::ResetGlobals() { GlobalState() = Globals{}; }

ShaderTagId ShaderTagId::Of(const std::string& name) {
  // Ids are never reset: a tag id taken once stays valid for the process.
  static std::unordered_map<std::string, int> ids;
  // The size is read before the insertion: the first name gets 0 + 1 = 1 and is pushed to index 1
  // of the name list. A known name keeps its id and adds nothing, which keeps both tables in step.
  auto [it, added] = ids.emplace(name, static_cast<int>(ids.size()) + 1);
  if (added) TagNames().push_back(name);
  return ShaderTagId{it->second};
}

const std::string& ShaderTagId::Name() const {
  // An id outside the list falls back to entry 0.
  const auto& names = TagNames();
  return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : names[0];
}

}  // namespace engine

// Shaders in their store.
#include "engine/render/shader.h"

#include <memory>

#include "engine/core/asset_store.h"

namespace engine {

Shader* Shader::Create(std::string name) { return AssetStore<Shader>::Add(std::make_unique<Shader>(std::move(name))); }
void Shader::Destroy(Shader* shader) { AssetStore<Shader>::Destroy(shader); }
void Shader::Reset() { AssetStore<Shader>::Reset(); }

}  // namespace engine

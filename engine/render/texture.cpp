// Textures in their store.
#include "engine/render/texture.h"

#include <memory>

#include "engine/core/asset_store.h"

namespace engine {

Texture2D* Texture2D::Create(std::string name, int width, int height) {
  return AssetStore<Texture2D>::Add(std::make_unique<Texture2D>(std::move(name), width, height));
}
void Texture2D::Destroy(Texture2D* texture) { AssetStore<Texture2D>::Destroy(texture); }
void Texture2D::Reset() { AssetStore<Texture2D>::Reset(); }

}  // namespace engine

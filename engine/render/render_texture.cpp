// Render textures and their size check.
#include "engine/render/render_texture.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, int format)
    : Object("RenderTexture"), width_(width), height_(height), depth_(depth), format_(format) {}

RenderTexture* RenderTexture::Create(double width, double height, int depth, int format) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  const auto bad = [&](double v) { return !(v >= 1.0) || v > kMax; };  // NaN counts as bad
  if (bad(width) || bad(height)) {
    Debug::LogError("RenderTexture: a width and height of at least 1 pixel and at most the int range are needed");
    return nullptr;
  }
  return AssetStore<RenderTexture>::Add(std::make_unique<RenderTexture>(
      static_cast<int>(std::trunc(width)), static_cast<int>(std::trunc(height)), depth, format));
}

void RenderTexture::Destroy(RenderTexture* texture) { AssetStore<RenderTexture>::Destroy(texture); }
void RenderTexture::Reset() { AssetStore<RenderTexture>::Reset(); }

}  // namespace engine

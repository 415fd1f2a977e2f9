// Render textures, their size check, their pixels and the active texture.
#include "engine/render/render_texture.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/render/render_log.h"

namespace engine {
namespace {

// Makes and tracks textures whose pixels are kept in memory as three bytes each, red, green and
// blue. The buffer is empty until Clear or the first SetPixel fills it, and Release empties it
// again while the object lives on. Creation, release and destruction are reported to the render
// log.
Ref<RenderTexture>& ActiveSlot() {
  static Ref<RenderTexture> active;
  return active;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, int format)
    : Object("RenderTexture"), width_(width), height_(height), depth_(depth), format_(format) {}

// Sizes come as doubles so that NaN and values beyond int are refused before the cast, which would
// be undefined for them. 0.5 is refused, 1.9 becomes 1.
RenderTexture* RenderTexture::Create(double width, double height, int depth, int format) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  const auto bad = [&](double v) { return !(v >= 1.0) || v > kMax; };  // NaN counts as bad
  if (bad(width) || bad(height)) {
    Debug::LogError("RenderTexture: a width and height of at least 1 pixel and at most the int range are needed");
    return nullptr;
  }
  RenderTexture* texture = AssetStore<RenderTexture>::Add(std::make_unique<RenderTexture>(
      static_cast<int>(std::trunc(width)), static_cast<int>(std::trunc(height)), depth, format));
  RenderLog::AddResource({0, RenderResourceEventKind::TextureMade, texture->Name(), texture->Id(), 0,
                          texture->Width(), texture->Height(), {}});
  return texture;
}

RenderTexture* RenderTexture::Create(const RenderTextureDescriptor& descriptor) {
  return Create(descriptor.width, descriptor.height, descriptor.DepthBufferBits(), descriptor.colorFormat);
}

RenderTexture* RenderTexture::CreateCube(int size, int depth, int format) {
  RenderTexture* texture = Create(size, size, depth, format);
  if (texture != nullptr) texture->dimension_ = 4;
  return texture;
}

// Logged only if the texture was created, so a second call adds no event. A later Clear or
// SetPixel allocates the pixels again.
void RenderTexture::Release() {
  if (created_) {
    RenderLog::AddResource({0, RenderResourceEventKind::TextureReleased, Name(), Id(), 0, width_, height_, {}});
  }
  created_ = false;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

void RenderTexture::Destroy(RenderTexture* texture) {
  if (texture == nullptr) return;
  // Logged first, because the name, id and size are read from the object about to go.
  RenderLog::AddResource({0, RenderResourceEventKind::TextureDestroyed, texture->Name(), texture->Id(), 0,
                          texture->Width(), texture->Height(), {}});
  AssetStore<RenderTexture>::Destroy(texture);
}

void RenderTexture::Reset() {
  ActiveSlot().Reset();
  AssetStore<RenderTexture>::Reset();
}

RenderTexture* RenderTexture::Active() { return ActiveSlot().Get(); }
void RenderTexture::SetActive(RenderTexture* texture) { ActiveSlot() = texture; }

void RenderTexture::Clear(Color color) {
  const Color32 c = Color32::From(color);
  // Widened before multiplying: 50000 by 50000 pixels would already overflow int.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
  for (std::size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
  }
  created_ = true;
}

void RenderTexture::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The first write allocates the whole buffer as black, so the pixels not yet written have a
  // defined colour.
  if (pixels_.empty()) Clear(Color::Black());
  // Row by row: at width 4, x 1 and y 2 give (2 * 4 + 1) * 3 = 27.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  pixels_[at] = color.r;
  pixels_[at + 1] = color.g;
  pixels_[at + 2] = color.b;
}

Color32 RenderTexture::GetPixel(int x, int y) const {
  // Outside the texture, or before it has pixels, the answer is opaque black. Alpha is not stored,
  // so it reads as 255 everywhere.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {0, 0, 0, 255};
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2], 255};
}

}  // namespace engine

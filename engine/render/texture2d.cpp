// Run-time textures, their readback from a render texture and their JPEG encoding.
#include "engine/render/texture2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/render/render_texture.h"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Object("Texture2D"),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {}

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
  return AssetStore<Texture2D>::Add(std::make_unique<Texture2D>(width, height, format, mipChain));
}

void Texture2D::Destroy(Texture2D* texture) { AssetStore<Texture2D>::Destroy(texture); }
void Texture2D::Reset() { AssetStore<Texture2D>::Reset(); }

Color32 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 255};
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2], 255};
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  pixels_[at] = color.r;
  pixels_[at + 1] = color.g;
  pixels_[at + 2] = color.b;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  const RenderTexture* active = RenderTexture::Active();
  if (active == nullptr) {
    Debug::LogError("Texture2D.ReadPixels: no active render texture to read from");
    return;
  }
  const int x0 = static_cast<int>(std::floor(source.x));
  const int y0 = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(std::floor(source.width));
  const int h = static_cast<int>(std::floor(source.height));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = x0 + x;
      const int sy = y0 + y;
      if (sx < 0 || sy < 0 || sx >= active->Width() || sy >= active->Height()) continue;
      SetPixel(destX + x, destY + y, active->GetPixel(sx, sy));
    }
  }
}

std::vector<std::uint8_t> ImageConversion::EncodeToJPG(const Texture2D& texture, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(texture.Width());
  info.image_height = static_cast<JDIMENSION>(texture.Height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  const auto& pixels = texture.RawData();
  const std::size_t stride = static_cast<std::size_t>(texture.Width()) * 3;
  // The texture's bottom row is row 0; an image starts at its top.
  while (info.next_scanline < info.image_height) {
    const std::size_t row = static_cast<std::size_t>(texture.Height()) - 1 - info.next_scanline;
    JSAMPROW line = const_cast<JSAMPROW>(pixels.data() + row * stride);
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

}  // namespace engine

// Run-time textures, their readback from a render texture and their JPEG encoding.
#include "engine/render/texture2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <jpeglib.h>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/render/render_log.h"
#include "engine/render/render_texture.h"

namespace engine {

// Holds each texture twice, as RGB bytes and as float colours, with row 0 at the bottom. SetPixels
// fills both forms; SetPixel and ReadPixels write the bytes, which GetPixel and the JPEG encoder
// read, while GetPixelColor reads the floats. Textures belong to the asset store, and named
// resources are built on first load and then shared. Sizes below 1 are raised to 1, so the arrays
// are never empty.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Object("Texture2D"),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      mipChain_(mipChain),
      mipCount_(mipChain ? 0 : 1),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0),
      colors_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color{0.0f, 0.0f, 0.0f, 0.0f}) {
  if (mipChain) {
    int size = std::max(width_, height_);
    mipCount_ = 1;
    // Counts levels by halving the longer side down to 1: a 5 x 3 texture goes 5, 2, 1 and gets 3
    // levels.
    while (size > 1) {
      size /= 2;
      ++mipCount_;
    }
  }
}

// A count of 1 means no chain, and a larger count replaces the computed one. Zero or less keeps
// the full chain, so 8 x 4 with count 0 has 4 levels.
Texture2D::Texture2D(int width, int height, TextureFormat format, int mipCount, bool linear)
    : Texture2D(width, height, format, mipCount != 1) {
  if (mipCount >= 1) mipCount_ = mipCount;
  linear_ = linear;
}

namespace {

// A resource's maker and the texture it last produced.
struct ResourceEntry {
  std::function<Texture2D*()> make;
  Ref<Texture2D> loaded;
};

std::map<std::string, ResourceEntry>& ResourceEntries() {
  static std::map<std::string, ResourceEntry> entries;
  return entries;
}

}  // namespace

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, int mipCount, bool linear) {
  return AssetStore<Texture2D>::Add(std::make_unique<Texture2D>(width, height, format, mipCount, linear));
}

void Texture2D::RegisterResource(const std::string& path, std::function<Texture2D*()> make) {
  // The new entry starts with nothing loaded, so registering a path again makes the next load call
  // the new maker.
  ResourceEntries()[path] = ResourceEntry{std::move(make), {}};
}

Texture2D* Texture2D::LoadResource(const std::string& path) {
  auto it = ResourceEntries().find(path);
  if (it == ResourceEntries().end() || !it->second.make) return nullptr;
  // Reused while it lives; after it is destroyed the reference reads empty and the maker runs
  // again.
  if (Texture2D* loaded = it->second.loaded.Get()) return loaded;
  Texture2D* texture = it->second.make();
  it->second.loaded = texture;
  return texture;
}

// Pixel writes can be read back without this call; it records the event, with 1 or 0 for the
// mipmap request.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
  RenderLog::AddResource({0, RenderResourceEventKind::TextureApplied, Name(), Id(), updateMipmaps ? 1 : 0, width_,
                          height_, {}});
  // Only the flag changes; both pixel arrays stay in memory.
  if (makeNoLongerReadable) readable_ = false;
}

// All or nothing: a block that leaves the texture, or a colour count other than width times
// height, changes no pixel. Colours run row by row from the block's bottom left.
void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_) return;
  if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) return;
  // Clamps to 0..1, then rounds to the nearest step: 0.5 gives 127.5 and becomes 128, and 2.0
  // becomes 255.
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int row = 0; row < blockHeight; ++row) {
    for (int column = 0; column < blockWidth; ++column) {
      const Color c = colors[static_cast<std::size_t>(row) * static_cast<std::size_t>(blockWidth) + static_cast<std::size_t>(column)];
      // The float copy keeps the unclamped value and the alpha, which the byte form cannot hold.
      colors_[static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x + column)] = c;
      SetPixel(x + column, y + row, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
  }
}

Color Texture2D::GetPixelColor(int x, int y) const {
  // Outside reads opaque black, whereas a pixel inside that was never written has alpha 0.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0.0f, 0.0f, 0.0f, 1.0f};
  return colors_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
  return AssetStore<Texture2D>::Add(std::make_unique<Texture2D>(width, height, format, mipChain));
}

void Texture2D::Destroy(Texture2D* texture) { AssetStore<Texture2D>::Destroy(texture); }
void Texture2D::Reset() {
  AssetStore<Texture2D>::Reset();
  ResourceEntries().clear();
}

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

// Copies from the active render texture; the source rectangle's position and size are each floored
// to whole pixels.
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
      // Skipped rather than read, since the render texture would answer black and overwrite the
      // destination. With source x -2 and width 4, the first two destination columns keep their
      // pixels. SetPixel drops whatever falls outside this texture.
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
  // The library allocates the buffer and may replace it as the data grows, so pointer and size are
  // final only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(texture.Width());
  info.image_height = static_cast<JDIMENSION>(texture.Height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first, and quality follows
  // because the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  const auto& pixels = texture.RawData();
  const std::size_t stride = static_cast<std::size_t>(texture.Width()) * 3;
  // The texture's bottom row is row 0; an image starts at its top.
  while (info.next_scanline < info.image_height) {
    // With height 4, scanline 0 takes row 3 and scanline 3 takes row 0. Writing a line advances
    // next_scanline, which ends the loop.
    const std::size_t row = static_cast<std::size_t>(texture.Height()) - 1 - info.next_scanline;
    JSAMPROW line = const_cast<JSAMPROW>(pixels.data() + row * stride);
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  // The memory destination leaves its malloc'd buffer to the caller, so it is freed here once the
  // bytes are copied.
  std::free(buffer);
  return bytes;
}

}  // namespace engine

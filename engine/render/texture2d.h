// Plain textures made at run time: a size, a format and RGB24 pixels (row 0 at the bottom) that
// ReadPixels copies from the active render texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

enum class TextureFormat : std::int32_t { RGB24 = 3, RGBA32 = 4 };

class Texture2D : public Object {
 public:
  // A black texture; a width or height below 1 counts as 1.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);

  static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);
  // An RGB24 texture with a name.
  static Texture2D* Create(std::string name, int width, int height);
  static void Destroy(Texture2D* texture);
  static void Reset();

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  bool HasMipChain() const { return mipChain_; }

  // Copies the source rectangle of the active render texture to (destX, destY); pixels outside
  // either texture are skipped. Without an active texture an error is logged and nothing read.
  void ReadPixels(Rect source, int destX, int destY);
  void Apply() {}

  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  // RGB, 3 bytes a pixel, bottom row first.
  const std::vector<std::uint8_t>& RawData() const { return pixels_; }

 private:
  int width_;
  int height_;
  TextureFormat format_;
  bool mipChain_;
  std::vector<std::uint8_t> pixels_;
};

// Image encodings of textures.
class ImageConversion {
 public:
  // Baseline JPEG of the texture's colours, top row first, at the quality (clamped to 1 to 100).
  static std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality = 75);
};

}  // namespace engine

// Plain textures made at run time: a size, a format and RGB24 pixels (row 0 at the bottom) that
// ReadPixels copies from the active render texture; float colours set by SetPixels (what a
// half-float lookup texture holds), uploaded by Apply (logged); and textures the content offers
// under a resource path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

enum class TextureFormat : std::int32_t { RGB24 = 3, RGBA32 = 4, RHalf = 15 };

class Texture2D : public Object {
 public:
  // A black texture; a width or height below 1 counts as 1.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);

  // With a mip count (1: none) and a colour space (linear: not sRGB).
  Texture2D(int width, int height, TextureFormat format, int mipCount, bool linear);

  static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);
  static Texture2D* Create(int width, int height, TextureFormat format, int mipCount, bool linear);
  // An RGB24 texture with a name.
  static Texture2D* Create(std::string name, int width, int height);
  static void Destroy(Texture2D* texture);
  static void Reset();

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  bool HasMipChain() const { return mipChain_; }
  int MipmapCount() const { return mipCount_; }
  bool IsLinear() const { return linear_; }
  bool isReadable() const { return readable_; }

  // Copies the source rectangle of the active render texture to (destX, destY); pixels outside
  // either texture are skipped. Without an active texture an error is logged and nothing read.
  void ReadPixels(Rect source, int destX, int destY);
  // Uploads the pixels (a render resource event); makeNoLongerReadable ends CPU access.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

  // Float colours of a block, row by row from (x, y); the block must lie inside the texture and
  // hold width × height colours, else nothing changes. The byte pixels follow (clamped).
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  // The float colour of a pixel; black outside.
  Color GetPixelColor(int x, int y) const;

  // Textures the content offers by resource path: made by the maker on the first load in a
  // runtime, the same texture after (until destroyed). An unknown path loads none.
  static void RegisterResource(const std::string& path, std::function<Texture2D*()> make);
  static Texture2D* LoadResource(const std::string& path);

  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  // RGB, 3 bytes a pixel, bottom row first.
  const std::vector<std::uint8_t>& RawData() const { return pixels_; }

 private:
  int width_;
  int height_;
  TextureFormat format_;
  bool mipChain_;
  int mipCount_ = 1;
  bool linear_ = false;
  bool readable_ = true;
  std::vector<std::uint8_t> pixels_;
  std::vector<Color> colors_;  // width × height, bottom row first
};

// Image encodings of textures.
class ImageConversion {
 public:
  // Baseline JPEG of the texture's colours, top row first, at the quality (clamped to 1 to 100).
  static std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality = 75);
};

}  // namespace engine

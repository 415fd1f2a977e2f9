// Render textures: a size in pixels, a depth-buffer bit count, a colour format number and the
// colour pixels a camera draws into (RGB, 8 bits each, row 0 at the bottom, made at the first
// draw). Release frees the pixels, Destroy the object itself. One texture may be the active
// one, which pixel readbacks read from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/render_types.h"

namespace engine {

// How a texture is sampled between texels.
enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };

class RenderTexture : public Object {
 public:
  RenderTexture(int width, int height, int depth, int format);

  // A new texture; a width or height below 1 or beyond int is refused: an error is logged and
  // the answer is none.
  static RenderTexture* Create(double width, double height, int depth, int format);
  // A texture of the description's size, depth bits and colour format (logged as made like the
  // others); none for a size the other form refuses.
  static RenderTexture* Create(const RenderTextureDescriptor& descriptor);
  // A cube texture (six square faces of size x size).
  static RenderTexture* CreateCube(int size, int depth, int format);
  static void Destroy(RenderTexture* texture);
  static void Reset();

  // The active texture (none: the screen, which holds no pixels).
  static RenderTexture* Active();
  static void SetActive(RenderTexture* texture);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Depth() const { return depth_; }
  int Format() const { return format_; }
  // 2: a flat texture; 4: a cube (the numbers of the engine's texture dimensions).
  int Dimension() const { return dimension_; }
  // True until Release.
  bool IsCreated() const { return created_; }
  // Makes a released texture's pixels again (drawing into it does this too).
  void EnsureCreated() { created_ = true; }
  // The engine's explicit creation of the device texture: the same, true.
  bool Create() {
    created_ = true;
    return true;
  }
  FilterMode GetFilterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  // Frees the pixels (logged as a render resource event).
  void Release();

  // Fills every pixel with the colour (the pixels are made when missing).
  void Clear(Color color);
  // One pixel; outside the texture nothing is written and black is read.
  void SetPixel(int x, int y, Color32 color);
  Color32 GetPixel(int x, int y) const;
  bool HasPixels() const { return !pixels_.empty(); }

 private:
  int width_;
  int height_;
  int depth_;
  int format_;
  int dimension_ = 2;
  bool created_ = true;
  FilterMode filterMode_ = FilterMode::Bilinear;
  std::vector<std::uint8_t> pixels_;  // width × height × 3, bottom row first
};

}  // namespace engine

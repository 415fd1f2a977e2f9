// Render textures as data: a size in pixels, a depth-buffer bit count and a colour format
// number. Release frees the (imagined) pixels, Destroy the object itself.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

// How a texture is sampled between texels.
enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };

class RenderTexture : public Object {
 public:
  RenderTexture(int width, int height, int depth, int format);

  // A new texture; a width or height below 1 or beyond int is refused: an error is logged and
  // the answer is none.
  static RenderTexture* Create(double width, double height, int depth, int format);
  static void Destroy(RenderTexture* texture);
  static void Reset();

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Depth() const { return depth_; }
  int Format() const { return format_; }
  // True until Release.
  bool IsCreated() const { return created_; }
  void Release() { created_ = false; }
  // Makes a released texture's pixels again (drawing into it does this too).
  void EnsureCreated() { created_ = true; }
  FilterMode GetFilterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

 private:
  int width_;
  int height_;
  int depth_;
  int format_;
  bool created_ = true;
  FilterMode filterMode_ = FilterMode::Bilinear;
};

}  // namespace engine

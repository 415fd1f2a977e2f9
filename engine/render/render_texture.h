// Render textures as data: a size in pixels, a depth-buffer bit count and a colour format
// number. Release frees the (imagined) pixels, Destroy the object itself.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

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

 private:
  int width_;
  int height_;
  int depth_;
  int format_;
  bool created_ = true;
};

}  // namespace engine

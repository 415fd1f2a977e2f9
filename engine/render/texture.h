// Textures as data: a name and a size in pixels; the pixels themselves are imagined.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

class Texture2D : public Object {
 public:
  Texture2D(std::string name, int width, int height) : Object(std::move(name)), width_(width), height_(height) {}

  static Texture2D* Create(std::string name, int width, int height);
  static void Destroy(Texture2D* texture);
  static void Reset();

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_;
  int height_;
};

}  // namespace engine

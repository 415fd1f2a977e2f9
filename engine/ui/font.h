// Fonts: named objects texts draw with (no glyphs: drawing is recorded, not rasterised).
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine::ui {

class Font : public Object {
 public:
  explicit Font(std::string name) : Object(std::move(name)) {}

  static Font* Create(std::string name);
  static void Destroy(Font* font);
  static void Reset();
};

}  // namespace engine::ui

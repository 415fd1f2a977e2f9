// Sprites: named images the UI draws. A sprite is an engine object of its own, so a reference
// to it reads absent once it is destroyed.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine::ui {

class Sprite : public Object {
 public:
  explicit Sprite(std::string name) : Object(std::move(name)) {}

  // A new sprite, kept until Destroy or Reset.
  static Sprite* Create(std::string name);
  // Frees the sprite at once; references to it read absent. Nothing for none.
  static void Destroy(Sprite* sprite);
  static void Reset();

  // The sprite's native size in UI units.
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

 private:
  Vector2 size_{100.0f, 100.0f};
};

}  // namespace engine::ui

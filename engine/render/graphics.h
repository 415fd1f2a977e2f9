// Drawing commands that are not a camera's: a copy of a texture through a material into a
// render texture. Nothing is drawn; each command is recorded for tests and the player.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace engine {

class Graphics {
 public:
  struct BlitRecord {
    Ref<Object> source;
    Ref<RenderTexture> destination;
    Ref<Material> material;
    std::int64_t frame = 0;
  };

  // Records the copy of source through material into destination (making a released
  // destination's pixels again).
  static void Blit(Object* source, RenderTexture* destination, Material* material);
  static const std::vector<BlitRecord>& Blits();
  static void Reset();
};

}  // namespace engine

// A named texture of a size, black until written.
#include "engine/render/texture2d.h"

#include <utility>

namespace engine {

Texture2D* Texture2D::Create(std::string name, int width, int height) {
  Texture2D* texture = Create(width, height);
  texture->SetName(std::move(name));
  return texture;
}

}  // namespace engine

// The pipeline's helpers for engine materials: a material made from a shader (none, logged, for
// a missing shader) and the destruction of any engine asset.
#pragma once

#include "engine/core/object.h"

namespace engine {

class Material;
class Shader;

class CoreUtils {
 public:
  // A new material of the shader, its name the shader's; without a shader an error is logged and
  // the answer is none.
  static Material* CreateEngineMaterial(const Shader* shader);
  // Destroys a material, mesh, texture or render texture at once; nothing for none or another
  // kind of object.
  static void Destroy(Object* object);
};

}  // namespace engine

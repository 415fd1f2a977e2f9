// Shaders as data: a named asset a material is made from.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

class Shader : public Object {
 public:
  explicit Shader(std::string name) : Object(std::move(name)) {}

  static Shader* Create(std::string name);
  static void Destroy(Shader* shader);
  static void Reset();
};

}  // namespace engine

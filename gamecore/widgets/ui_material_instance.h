// A copy of an image's material made on first need, for setting named floats on one image
// only; the copy is destroyed with the component.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace gamecore {

class UIMaterialInstance : public engine::Component {
 public:
  engine::Ref<engine::Material> Material;

  void EnsureMaterial();
  void SetFloat(const std::string& propertyName, float value);

 protected:
  void OnDestroy() override;
};

}  // namespace gamecore

// SceneReflectionsToggle: Space switches the screen-space reflections feature on and off.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class SceneReflectionsToggle : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace gamecore

// ScenePostFxClickToggle: the left mouse button switches the kit's depth of field.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class ScenePostFxClickToggle : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace gamecore

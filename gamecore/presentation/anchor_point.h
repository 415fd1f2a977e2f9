// AnchorPoint: a marker on some tiles holding one transform reference. The camera rig's reset
// centres on an anchor's own position; the life-loss effect is placed at the referenced one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class AnchorPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;  // the object whose transform is referenced
};

}  // namespace gamecore

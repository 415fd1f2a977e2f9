// TWRandomGroupActivator: at start shows the objects of one group chosen at random and hides
// the others. The choice is made once: a decoration shown again keeps its look.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

// One group of objects shown or hidden together.
struct ObjectGroup {
  std::vector<engine::Ref<engine::GameObject>> Objects;
};

class TWRandomGroupActivator : public engine::Component {
 public:
  std::vector<ObjectGroup> Groups;

 protected:
  void Start() override;
};

}  // namespace gamecore

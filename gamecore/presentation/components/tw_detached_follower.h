// TWDetachedFollower: leaves its parent's hierarchy while the parent is shown, follows the
// parent's world position and rotation (not its scale), and goes back under it, hidden, once
// the parent is hidden or gone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace gamecore {

class TWDetachedFollower : public engine::Component {
 public:
  engine::Ref<engine::GameObject> HomeParent;  // the parent on wake
  bool Detached = false;
  bool Reattached = false;

  // Becomes a root object keeping its world pose.
  void Detach();
  // Goes back under HomeParent (a root when it is gone) keeping its world pose, and hides
  // its own object.
  void Reattach();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace gamecore

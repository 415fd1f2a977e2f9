// DeferredActivation: scene set-up that switches objects on when the behaviour is enabled. In
// the title menu's deferred list it brings objects that must stay off during the boot (the idle
// object) on once the boot is through.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace content {

class DeferredActivation : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Targets;

 protected:
  void OnEnable() override;
};

// A disabled activation of targets in the title menu's deferred list (when the scene holds a menu).
DeferredActivation* BuildDeferredActivation(std::vector<engine::Ref<engine::GameObject>> targets);

}  // namespace content

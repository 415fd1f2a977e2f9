// In gamepad mode, keeps a marker 125 units below the selected UI element.
#pragma once

#include "engine/core/component.h"
#include "gamecore/widgets/pointer_follower.h"

namespace gamecore {

class SelectedMarkerFollower : public engine::Component {
 public:
  engine::Ref<PointerFollower> Marker;

 protected:
  void Update() override;
};

}  // namespace gamecore

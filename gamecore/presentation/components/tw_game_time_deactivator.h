// TWGameTimeDeactivator: hides its own object once Duration has passed on the game clock's
// scaled delta (4 units a second at normal speed, none while paused) since each enable.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TWGameTimeDeactivator : public engine::Component {
 public:
  float Duration = 0.0f;  // game-clock units; 0 hides on the first frame
  float Remaining = 0.0f;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace gamecore

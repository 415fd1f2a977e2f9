// TWTimedDeactivator: hides its own object Duration seconds of unscaled time after each
// enable (so also while the game is paused or the time scale is 0).
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TWTimedDeactivator : public engine::Component {
 public:
  float Duration = 1.0f;  // seconds
  float Remaining = 0.0f;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace gamecore

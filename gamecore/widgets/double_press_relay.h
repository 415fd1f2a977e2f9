// Raises its event on the second of two presses less than a second apart (unscaled time); the
// pair then starts again.
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace gamecore {

class DoublePressRelay : public engine::Component {
 public:
  float LastPressTime = 0.0f;
  engine::Event<> Event;

  void Press();
};

}  // namespace gamecore

// TimeStamp: a component that keeps one game time on its object. Stand-in: the stored time.
#pragma once

#include "engine/core/component.h"

namespace gamecore {

class TimeStamp : public engine::Component {
 public:
  float time = 0.0f;  // the game time stored last
};

}  // namespace gamecore

// GoalStatusWidget: the goal display on a tile. Stand-in: its click event; the goal text and
// progress come with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace gamecore {

class GoalStatusWidget : public engine::Component {
 public:
  engine::Event<> Clicked;
};

}  // namespace gamecore

// GoalStatusWidget: the goal display on a tile. Stand-in: its click event and the show entry
// point; the goal icon, text and progress come with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace gamecore {

class GoalBase;

class GoalStatusWidget : public engine::Component {
 public:
  engine::Event<> Clicked;
  // Shows the goal's state; none hides the widget.
  virtual void Show(const GoalBase* /*goal*/) {}
};

}  // namespace gamecore

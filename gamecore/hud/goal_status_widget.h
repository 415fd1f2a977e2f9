// GoalStatusWidget: the goal display on a tile. Stand-in: its click event, the show entry
// point, the amount text and progress fill the popups write and the popup-mode switch (which
// shows the amount text); the goal icon and the board mode come with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class GoalBase;

class GoalStatusWidget : public engine::Component {
 public:
  engine::Event<> Clicked;
  // Shows the goal's state; none hides the widget.
  virtual void Show(const GoalBase* /*goal*/) {}

  engine::Ref<engine::ui::Image> ProgressFill;
  engine::Ref<engine::ui::Text> AmountText;
  // Popup mode when on, board mode when off.
  virtual void SetPopupMode(bool on) {
    if (engine::ui::Text* text = AmountText.Get()) text->GetGameObject().SetActive(on);
  }
};

}  // namespace gamecore

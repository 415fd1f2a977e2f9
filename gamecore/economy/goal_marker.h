// GoalMarker: the marker above a tile that carries a goal: its click event, the status widget
// that draws the goal, and the pair of host indicators shown on it while the tile has a goal.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "gamecore/hud/goal_status_widget.h"

namespace gamecore {

class GoalMarker : public engine::Component {
 public:
  engine::Event<> Clicked;
  engine::Ref<GoalStatusWidget> statusWidget;
  engine::Ref<engine::GameObject> freePointIndicator;
  engine::Ref<engine::GameObject> availableIndicator;

  // Showing the marker activates the status widget's object; hiding deactivates it.
  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnWidgetClicked() { Clicked.Raise(); }
  void SetShown(bool shown) {
    if (GoalStatusWidget* widget = statusWidget.Get()) widget->GetGameObject().SetActive(shown);
  }
};

}  // namespace gamecore

// GoalMarker: the widget's click passes on as the marker's click.
#include "gamecore/economy/goal_marker.h"

namespace gamecore {

void GoalMarker::Start() {
  if (GoalStatusWidget* widget = statusWidget.Get()) {
    widget->Clicked.Add(engine::Event<>::Listener::Member<&GoalMarker::OnWidgetClicked>(this));
  }
}

void GoalMarker::OnDestroy() {
  if (GoalStatusWidget* widget = statusWidget.Get()) {
    widget->Clicked.Remove(engine::Event<>::Listener::Member<&GoalMarker::OnWidgetClicked>(this));
  }
}

}  // namespace gamecore

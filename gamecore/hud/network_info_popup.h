// NetworkInfoPopup: the info popup of a hovered kind-5 side: the size of its scoring network,
// the progress toward the network's next level and the upgrade points left to spend.
#pragma once

#include "engine/ui/graphic.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class Kind5Edge;

class NetworkInfoPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> subtitleText;
  engine::Ref<GoalStatusWidget> progressWidget;  // progress toward the next network level
  engine::Ref<engine::ui::Text> pointsLabel;
  engine::Ref<engine::ui::Text> pointsText;
  engine::Ref<engine::ui::Text> sizeLabel;
  engine::Ref<engine::ui::Text> sizeText;
  engine::Ref<Kind5Edge> target;  // the hovered side

  void Show(Kind5Edge* side);
  // A missing target is the engine's missing-reference error; the texts keep their values.
  void Refresh() override;
};

}  // namespace gamecore

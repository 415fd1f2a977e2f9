// EdgeBonusPopup: the info popup of a hovered kind-4 side: the bonus percentages its network
// grants, in total and per tile, and the network's counter sum.
#pragma once

#include "engine/ui/graphic.h"
#include "gamecore/hud/info_popup.h"

namespace gamecore {

class Kind4Edge;

class EdgeBonusPopup : public InfoPopup {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> subtitleText;
  engine::Ref<engine::ui::Text> firstTotalLabel;
  engine::Ref<engine::ui::Text> firstTotalText;
  engine::Ref<engine::ui::Text> secondTotalLabel;
  engine::Ref<engine::ui::Text> secondTotalText;
  engine::Ref<engine::ui::Text> firstPerTileLabel;
  engine::Ref<engine::ui::Text> firstPerTileText;
  engine::Ref<engine::ui::Text> secondPerTileLabel;
  engine::Ref<engine::ui::Text> secondPerTileText;
  engine::Ref<engine::ui::Text> sizeLabel;
  engine::Ref<engine::ui::Text> sizeText;
  engine::Ref<Kind4Edge> target;  // the hovered side

  void Show(Kind4Edge* side);
  // Computing the bonus has the network computation's own side effects (progress data,
  // statistic, achievement). A missing target is the engine's missing-reference error.
  void Refresh() override;
};

}  // namespace gamecore

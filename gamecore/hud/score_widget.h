// ScoreWidget: the HUD's score display. Stand-in: the score and rank texts, the fill image and
// the best marker that the score ledger writes; its layout comes with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class ScoreWidget : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> rankText;
  engine::Ref<engine::ui::Image> fillImage;  // fill amount 0 to 1 between two leaderboard scores
  engine::Ref<engine::GameObject> bestMarker;  // shown while the total beats the best to beat
};

}  // namespace gamecore

// Objective20: the sixth step of the guided chain: level up a network. The deck is trimmed to a
// tile whose first side has kind 5; markers show the cells next to such tiles where the guided
// side pattern fits, refreshed with every fresh fit result; while markers exist, the tile in
// hand must stand where a neighbour points a kind-5 side at it. Any group level-up completes
// it; pays 100, holds back the deck and registers Objective23.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective20 : public OneTimeObjectiveBase {
 public:
  Objective20() : OneTimeObjectiveBase(economy_names::kGuidedStepReward) {}

  MarkerList Markers;  // the markers this step placed

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 4; }
  engine::ui::Sprite* GetImage() override { return HowToPlayBook::ImageOf(4); }

  bool AllowsPlacement(HexTile* candidate);
  void RefreshMarkers();

 protected:
  const char* KeyName() const override { return "20"; }
};

}  // namespace gamecore

// Objective18: the third step of the guided chain: extend the network. Markers show the open
// ends of kind-4 networks that reach a kind-6 side; the tile in hand may go only on a marked
// cell where a kind-4 side of it meets such a network. Completes like Objective17; pays 100 and
// registers Objective21.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective18 : public OneTimeObjectiveBase {
 public:
  Objective18() : OneTimeObjectiveBase(economy_names::kGuidedStepReward) {}

  MarkerList Markers;  // the markers this step placed

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 3; }
  engine::ui::Sprite* GetImage() override { return HowToPlayBook::ImageOf(3); }

  bool AllowsPlacement(HexTile* candidate);
  void OnTilePlaced(HexTile* tile);

 protected:
  const char* KeyName() const override { return "18"; }
};

}  // namespace gamecore

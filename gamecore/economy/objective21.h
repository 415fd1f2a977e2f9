// Objective21: the fourth step of the guided chain: earn a free upgrade point. Markers show the
// cells around the first upgrade host's tile where the guided side pattern fits, refreshed with
// every fresh fit result; the tile in hand must face a kind-0 tile. Completes when a host holds
// free points; pays 100, holds back the deck and registers Objective22.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective21 : public OneTimeObjectiveBase {
 public:
  Objective21() : OneTimeObjectiveBase(economy_names::kGuidedStepReward) {}

  MarkerList Markers;  // the markers this step placed

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 3; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(economy_names::kGuidedUpgradeClipPage); }

  bool AllowsPlacement(HexTile* candidate);
  void OnFreePointGranted();
  void RefreshMarkers();

 protected:
  const char* KeyName() const override { return "21"; }
};

}  // namespace gamecore

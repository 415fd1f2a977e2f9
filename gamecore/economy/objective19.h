// Objective19: the first step of the guided chain of tutorial level 2: place a kind-0 building
// tile. It completes on the first such placement after its registration, pays 100 and registers
// Objective17. Objective25 shares its placement handler and clip.
#pragma once

#include <cstdint>

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class HexTile;

class Objective19 : public OneTimeObjectiveBase {
 public:
  Objective19() : OneTimeObjectiveBase(economy_names::kGuidedStepReward) {}

  void Setup(ObjectiveHudEntry* entry) override;
  // Pays, then registers Objective17.
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 8; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(8); }

  // A kind-0 tile completes the objective.
  void OnTilePlaced(HexTile* tile);

 protected:
  explicit Objective19(std::int32_t reward) : OneTimeObjectiveBase(reward) {}
  const char* KeyName() const override { return "19"; }
};

}  // namespace gamecore

// Objective27: the event objective of the first kind-1 tile in tutorial levels 2 and 4: switch a
// tile feature off with a reward. Any such switch-off completes it; pays 200.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective27 : public OneTimeObjectiveBase {
 public:
  Objective27() : OneTimeObjectiveBase(economy_names::kObjective27Reward) {}

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 15; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(15); }

 protected:
  const char* KeyName() const override { return "27"; }
};

}  // namespace gamecore

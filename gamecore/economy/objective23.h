// Objective23: the last step of the guided chain: buy an upgrade. The first upgrade host is
// emphasised and carries a pointer marker. Any applied upgrade completes it; pays 100 and
// releases the deck. The chain ends here.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective23 : public OneTimeObjectiveBase {
 public:
  Objective23() : OneTimeObjectiveBase(economy_names::kGuidedStepReward) {}

  engine::Ref<engine::GameObject> Pointer;  // the marker on the first host; set by Setup

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 11; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(11); }

 protected:
  const char* KeyName() const override { return "23"; }
};

}  // namespace gamecore

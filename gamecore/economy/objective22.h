// Objective22: the fifth step of the guided chain: spend the free point on a gated upgrade.
// The first upgrade host is emphasised and carries a pointer marker. Completes when a free
// point was spent and some host's tile holds a granted reward; pays 100, releases the deck and
// registers Objective20.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective22 : public OneTimeObjectiveBase {
 public:
  Objective22() : OneTimeObjectiveBase(economy_names::kGuidedStepReward) {}

  engine::Ref<engine::GameObject> Pointer;  // the marker on the first host; set by Setup

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 10; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(economy_names::kGuidedUpgradeClipPage); }

  void OnFreePointSpent();

  // The first host's emphasis on or off; on also places the pointer on it. Nothing without a
  // host; a host without a material swapper is not emphasised.
  static void EmphasiseFirstHost(bool on, engine::Ref<engine::GameObject>* pointer);

 protected:
  const char* KeyName() const override { return "22"; }
};

}  // namespace gamecore

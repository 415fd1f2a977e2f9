// Objective26: the second event objective of tutorial level 4: place a tile on a cell whose
// board object has kind 2. Pays 100.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective26 : public OneTimeObjectiveBase {
 public:
  Objective26() : OneTimeObjectiveBase(economy_names::kEventObjectiveReward) {}

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 22; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(22); }

  void OnTilePlaced(HexTile* tile);

 protected:
  const char* KeyName() const override { return "26"; }
};

}  // namespace gamecore

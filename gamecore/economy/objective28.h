// Objective28: the first event objective of tutorial level 4: fire a tile power. Markers float
// above every kind-8 tile; the first placement after which some power has fired completes it
// and pays 100. Registered after a power has already fired, it removes itself in its Setup and
// is cleaned up there, so it never pays.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective28 : public OneTimeObjectiveBase {
 public:
  Objective28() : OneTimeObjectiveBase(economy_names::kEventObjectiveReward) {}

  MarkerList Markers;  // the markers above the kind-8 tiles

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 27; }
  engine::ui::Sprite* GetImage() override { return HowToPlayBook::ImageOf(27); }

  void OnTilePlaced(HexTile* tile);

 protected:
  const char* KeyName() const override { return "28"; }
};

}  // namespace gamecore

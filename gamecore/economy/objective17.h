// Objective17: the second step of the guided chain: connect a kind-4 network to the building
// placed in the first step. Markers show the free cells around the first upgrade host's tile;
// a placement rule lets the tile in hand go only where a kind-4 side of it faces a kind-0 tile.
// Completes when a placement joins a network that reaches a kind-6 side; pays 100 and
// registers Objective18.
#pragma once

#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class Objective17 : public OneTimeObjectiveBase {
 public:
  Objective17() : OneTimeObjectiveBase(economy_names::kGuidedStepReward) {}

  MarkerList Markers;  // the markers this step placed

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  void Cleanup() override;
  int GetHelpPage() override { return 3; }
  engine::ui::Sprite* GetImage() override { return HowToPlayBook::ImageOf(3); }

  bool AllowsPlacement(HexTile* candidate);
  void OnTilePlaced(HexTile* tile);

  // A side of the tile faces a live tile and that side's committed network holds a kind-6 side.
  static bool JoinsKind6Network(HexTile& tile);

 protected:
  const char* KeyName() const override { return "17"; }
};

}  // namespace gamecore

// Objective16: the event objective of tutorial level 1: place a kind-2 tile. When the first
// tile is held after its registration, markers show every cell where that tile fits (once;
// later tiles do not change them). A kind-2 placement completes it and pays 100.
#pragma once

#include <memory>

#include "engine/coro/coroutine.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/one_time_objective_base.h"
#include "gamecore/hud/how_to_play_book.h"

namespace gamecore {

class RunHandle;

class Objective16 : public OneTimeObjectiveBase {
 public:
  Objective16() : OneTimeObjectiveBase(economy_names::kEventObjectiveReward) {}

  MarkerList Markers;  // the markers placed on the first held tile's fit cells

  void Setup(ObjectiveHudEntry* entry) override;
  void Complete() override;
  // Also stops the marker routine, so a routine still waiting for a tile places nothing.
  void Cleanup() override;
  int GetHelpPage() override { return 6; }
  VideoClipRef GetVideo() override { return HowToPlayBook::VideoOf(6); }

  void OnTilePlaced(HexTile* tile);
  // Waits frame by frame for a held tile, then marks its fit cells and ends.
  static engine::Coroutine FitMarkerRoutine(std::weak_ptr<Objective16> self);

 protected:
  const char* KeyName() const override { return "16"; }

 private:
  std::shared_ptr<RunHandle> routine_;
  bool stopped_ = false;
};

}  // namespace gamecore

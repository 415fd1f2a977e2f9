// GoalGenerator: makes the goal of a type for a tile. Stand-in: every type gives a GoalBase; the
// goal classes and the round-based kind filter come with the economy's own work.
#pragma once

#include <memory>

#include "gamecore/board/edge_kind.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/unlockable.h"

namespace gamecore {

class HexTile;

class GoalGenerator {
 public:
  // Types 1 to 3 make an edge-group goal tracking edgeKind; the current value is start.
  static std::shared_ptr<GoalBase> Create(HexTile* tile, int type, std::shared_ptr<Unlockable> reward,
                                          int required, int start, EdgeKind edgeKind);
};

}  // namespace gamecore

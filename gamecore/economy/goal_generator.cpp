// GoalGenerator: the stand-in's one goal class.
#include "gamecore/economy/goal_generator.h"

#include "gamecore/board/hex_tile.h"
#include "gamecore/economy/goal_type.h"

namespace gamecore {

std::shared_ptr<GoalBase> GoalGenerator::Create(HexTile* tile, int type, std::shared_ptr<Unlockable> reward,
                                                int required, int start, EdgeKind edgeKind) {
  auto goal = std::make_shared<GoalBase>();
  goal->tile = tile;
  goal->type = type;
  goal->edgeKind = IsEdgeGroupGoal(type) ? edgeKind : EdgeKind::K0;
  goal->required = required;
  goal->start = start;
  goal->current = start;
  goal->reward = std::move(reward);
  goal->evaluator = &GoalBase::ReachedOrMore;
  return goal;
}

}  // namespace gamecore

// GoalGenerator: builds candidate goals for a tile from its rewards: the reward, the edge kind,
// the goal type, the current and the required value and, in play mode 1, the bonus draw that
// makes a goal exact. Every draw uses the shared xorshift sequence; the number and order of
// draws are part of the behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamecore/board/edge_kind.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/unlockable.h"

namespace gamecore {

class HexTile;
class TileEdge;
class TileRewards;

class GoalGenerator {
 public:
  // Mode-1 growth factors of the required value of edge-group goals.
  static constexpr float kGrowth = 1.04f;
  static constexpr float kBonusGrowth = 1.01f;
  static constexpr std::int32_t kBonusChance = 30;  // in 100

  // count candidates, at most one per reward kind, in creation order (no missing entries).
  static std::vector<std::shared_ptr<GoalBase>> GenerateGoals(HexTile& tile, std::int32_t count);
  // One goal per offerable kind, all with the first goal's required value; none (nullopt)
  // without live rewards.
  static std::optional<std::vector<std::shared_ptr<GoalBase>>> GoalsForOfferedRewards(HexTile& tile);
  // A goal for a reward kind drawn among the offerable kinds not in taken (the kind is added).
  static std::shared_ptr<GoalBase> CreateRandomGoal(HexTile& tile, std::vector<std::int32_t>& taken);
  static std::shared_ptr<GoalBase> CreateGoalForReward(HexTile& tile, std::int32_t kind);
  static bool PickEdgeKind(HexTile& tile, const TileRewards& rewards, std::int32_t& edgeKind);
  // The edge kinds the tile's edges leave open, in first-added order, each once.
  static std::vector<std::int32_t> OpenEdgeKinds(const std::vector<engine::Ref<TileEdge>>& edges);
  // The goal type (0: none is left).
  static std::int32_t PickGoalType(HexTile& tile, const TileRewards& rewards, std::int32_t edgeKind);
  static std::int32_t CurrentValue(std::int32_t type, HexTile& tile, std::int32_t edgeKind);
  static std::int32_t RequiredValue(HexTile& tile, std::int32_t type, std::int32_t current, const TileRewards& rewards,
                                    bool bonus);
  // The goal of a type 1 to 9, unbound, with its current value; none for another type.
  static std::shared_ptr<GoalBase> Create(HexTile* tile, std::int32_t type, std::shared_ptr<UnlockableBase> reward,
                                          std::int32_t required, std::int32_t current, std::int32_t edgeKind);
  // The goal a tile record saved, ready for the slot: none (with a warning) for a type outside
  // 1 to 9 or a reward kind outside 1 to 13; 0 is no goal and gives none silently.
  static std::shared_ptr<GoalBase> FromRecord(HexTile& tile, const GoalRecord& record);

  static bool IsNone(const std::shared_ptr<GoalBase>& goal) { return goal == nullptr; }
};

}  // namespace gamecore

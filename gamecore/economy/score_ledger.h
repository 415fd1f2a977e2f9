// ScoreLedger: the running level's score. One counter per score component, the total derived
// from them, the scoring of each placement (matching sides, closed tiles, closed networks), the
// floating points popups, the HUD's score widget with the player's live place on the level's
// leaderboard, and the lock after which no counter changes. One instance, made on first use and
// kept for the run; the operations are static and act on it. Main thread only.
//
// Arithmetic is 32-bit and wraps as two's complement (targets and counts come from layouts).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/events/event.h"
#include "engine/math/vector3.h"
#include "gamecore/economy/score_ledger_snapshot.h"
#include "gamecore/platform/leaderboard_service.h"

namespace gamecore {

class HexTile;
class TileEdge;
class ScoreWidget;

class ScoreLedger {
 public:
  using EdgeSet = std::vector<const TileEdge*>;

  // The fields, in their order.
  std::int32_t KillCount = 0;
  std::int32_t Total = 0;  // written only by RecomputeTotal
  std::int32_t GoalsCompleted = 0;
  std::int32_t GoalPoints = 0;
  std::int32_t NetworkCount = 0;
  std::int32_t PlacementPoints = 0;
  std::int32_t ObjectivePoints = 0;
  std::int32_t NetworkLevels = 0;
  std::int32_t Rounds = 0;
  // The level's leaderboard as fetched, best first; none before the fetch answers.
  std::optional<std::vector<TWSharedValue>> Entries;
  std::int32_t OwnRank = -1;  // the player's index in Entries; -1 = not yet placed
  engine::Ref<ScoreWidget> Widget;
  std::int32_t BestToBeat = 0;  // the score the best marker compares with
  bool Locked = false;

  static ScoreLedger& Instance();
  static void InitStatics();
  // (new total); raised by every RecomputeTotal.
  static engine::Event<std::int32_t>& TotalChanged();
  // A tile's closed-tile bonus was paid with all six sides matching.
  static engine::Event<>& SixSidesClosed();

  // Level start and before a restore: counters 0, no entries, the HUD's widget, unlocked, the
  // total recomputed, then the leaderboard fetch when a level id is known.
  static void Reset();
  static void AddKill();
  static void SetRounds();
  static void AddGoalPoints(std::int32_t amount);
  // NetworkCount + 1; the points of one network (10), 10 also when locked; no recompute.
  static std::int32_t AddNetworkCount();
  static void ScorePlacement(HexTile& tile);
  static bool IsSurrounded(HexTile& tile);
  static std::int32_t SurroundedBonus(HexTile& tile);
  static std::int32_t CountNetworkEdge(TileEdge* edge, EdgeSet& counted);
  static void AddObjectivePoints(std::int32_t amount);
  static void AddNetworkLevels(std::int32_t amount);
  static void RecomputeTotal();
  static std::int32_t KillBase();
  static std::int32_t GetTotal() { return Instance().Total; }
  static std::int32_t GetKills() { return Instance().KillCount; }
  static std::int32_t GetGoalsCompleted() { return Instance().GoalsCompleted; }
  static std::int32_t GetGoalPoints() { return Instance().GoalPoints; }
  static std::int32_t GetPlacementPoints() { return Instance().PlacementPoints; }
  static std::int32_t GetObjectivePoints() { return Instance().ObjectivePoints; }
  static std::int32_t GetNetworkCount() { return Instance().NetworkCount; }
  static std::int32_t GetNetworkPoints();
  static std::int32_t GetNetworkLevelPoints();
  static std::int32_t GetRoundPoints();
  // Every counter but Total, and Locked.
  static ScoreLedgerSnapshot Capture();
  // Sets them back (no lock test), then RecomputeTotal.
  static void Restore(const ScoreLedgerSnapshot& snapshot);
  static void Lock();
  static void ShowPointsPopup(engine::Vector3 position, std::int32_t amount, bool big);
  static void OnLeaderboardLoaded(const std::vector<TWSharedValue>& entries);
  static void ShowLeaderboardPosition();
  static void RefreshDisplay();

  // Static state: the instance back to a new one and no listeners on the two events.
  static void ResetStatics();

 private:
  // The bonus flag of the current level's layout.
  static bool BonusFlag();
};

}  // namespace gamecore

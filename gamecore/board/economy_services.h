// What the board uses of economy, objectives and goals: the goal slot on a tile with its
// rewards, goals and their capture, the goal generator, unlockables and the objective
// registry's announcement flag. Minimal stand-ins until the economy code provides them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

class HexTile;

// A reward that a goal or tile grants.
class Unlockable {
 public:
  explicit Unlockable(std::int32_t k) : kind(k) {}
  virtual ~Unlockable() = default;
  std::int32_t kind = 0;  // UnlockableKind 1 to 13
};

class UnlockableFactory {
 public:
  // A new unlockable of kinds 1 to 13; none for other kinds.
  static std::shared_ptr<Unlockable> Create(int kind);
};

class GoalBase {
 public:
  virtual ~GoalBase() = default;

  engine::Ref<HexTile> tile;
  std::int32_t type = 0;      // 1 to 9; 1 to 3 track an edge kind
  std::int32_t edgeKind = 0;  // the tracked edge kind of an edge-group goal
  std::int32_t required = 0;
  std::int32_t start = 0;
  std::int32_t current = 0;
  bool bonus = false;  // a bonus goal with an exact target
  std::shared_ptr<Unlockable> reward;
  // Reached state of the goal: GoalBase::ReachedOrMore or GoalBase::ExactlyReached.
  std::function<int(const GoalBase&)> evaluator;

  virtual GoalRecord Capture() const;

  static int ReachedOrMore(const GoalBase& goal);
  static int ExactlyReached(const GoalBase& goal);
};

class GoalGenerator {
 public:
  // Types 1 to 3 make an edge-group goal tracking edgeKind; the current value is start.
  static std::shared_ptr<GoalBase> Create(HexTile* tile, int type, std::shared_ptr<Unlockable> reward,
                                          int required, int start, int edgeKind);
};

// A tile's offered rewards, step ranges and granted unlockables.
class TileRewards : public engine::Component {
 public:
  std::vector<std::int32_t> offered;
  std::vector<StepRange> stepRanges;
  std::vector<std::shared_ptr<Unlockable>> granted;

  void AddGranted(std::shared_ptr<Unlockable> unlockable) { granted.push_back(std::move(unlockable)); }
  static TileRewardsRecord Capture(const TileRewards& rewards);
};

class GoalSlot : public engine::Component {
 public:
  engine::Ref<HexTile> tile;
  engine::Ref<TileRewards> rewards;
  std::shared_ptr<GoalBase> currentGoal;  // none while the slot has no goal
  int setGoalCalls = 0;  // how often a goal was handed in, for tests of the restore routine

  // Refuses a goal of another tile.
  void SetGoal(std::shared_ptr<GoalBase> goal);
  void ClearGoal() { currentGoal.reset(); }
};

class ObjectiveRegistry {
 public:
  // An objective announcement is queued.
  static bool IsAnnouncing();
  // The stand-in's switch for the flag.
  static void SetAnnouncing(bool announcing);
  static void Reset();
};

}  // namespace gamecore

// GoalBase: a goal on one tile (its owner): required, current and start values, its reward and
// the evaluator that decides its state. The goal kinds derive from it (goal_kinds.h).
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/economy/goal_type.h"
#include "gamecore/economy/unlockable.h"

namespace engine::ui {
class Sprite;
}

namespace gamecore {

class HexTile;
class GoalBase;

// A goal value out of 64-bit arithmetic, held to the int32 range: a wrapped required value would
// end the goal at once.
constexpr std::int32_t ClampToInt32(std::int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(value);
}

// Decides a goal's GoalState as an int: 0 in progress, 1 completed, 2 failed.
using GoalEvaluator = int (*)(const GoalBase&);

class GoalBase {
 public:
  GoalBase(HexTile* owner, std::shared_ptr<UnlockableBase> reward, std::int32_t required, std::int32_t start);
  virtual ~GoalBase() = default;
  GoalBase(const GoalBase&) = delete;
  GoalBase& operator=(const GoalBase&) = delete;

  engine::Ref<HexTile> owner;
  std::int32_t required = 0;
  std::shared_ptr<UnlockableBase> reward;  // never null for a goal the generator or a restore made
  GoalEvaluator evaluator = &GoalBase::ReachedOrMore;
  std::int32_t targetMode = 0;  // GoalTargetMode
  std::int32_t displayMode = 0;  // 1: the status widget shows the amount as a plain number
  std::int32_t current = 0;
  std::int32_t start = 0;

  // --- per kind ---
  virtual gamecore::GoalType GoalType() const = 0;
  virtual void Bind() = 0;
  virtual void Unbind() = 0;
  // Recomputes current on the committed board and has the owner's slot check it on a change.
  virtual void Refresh() = 0;
  // Computes current as the tile in hand would make it, stores and returns it.
  virtual std::int32_t UpdatePreview() = 0;
  virtual bool SupportsBonus() const = 0;
  virtual engine::ui::Sprite* GetIcon() const = 0;
  virtual engine::ui::Sprite* GetRewardIcon() const { return GetIcon(); }
  virtual std::string GetDescription() const;
  virtual bool IsExpired() const { return false; }
  virtual GoalRecord CaptureRecord() const;
  // Pooled markers on what the goal counts, shown while the tile is hovered (a new list).
  virtual std::vector<engine::Ref<engine::GameObject>> HintMarkers() const { return {}; }
  virtual std::shared_ptr<GoalBase> Clone() const = 0;

  // --- shared ---
  int Evaluate() const;
  std::int32_t Remaining() const;
  std::string GetName() const;
  void CopyTo(GoalBase& other) const;
  // The current level record's goal counter + 1.
  static void CountGoalCreated();
  static int ReachedOrMore(const GoalBase& goal);
  static int ExactlyReached(const GoalBase& goal);
  // Switches the goal to an exact target (mode 1) or back to reach-or-more.
  void SetExact(bool exact);

  // The name of a goal type as the texts' keys use it.
  static const char* TypeName(gamecore::GoalType type);

 protected:
  // Has the owner's slot check the goal.
  void CheckOwner() const;
  // current = value; the owner's slot checks it when it changed.
  void SetCurrentAndCheck(std::int32_t value);
  // The record of the goal's values under its record type.
  GoalRecord RecordAs(std::int32_t recordType) const;
  // The description text used as a format with one argument, required - start.
  std::string AmountDescription() const;
};

}  // namespace gamecore

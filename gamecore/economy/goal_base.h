// GoalBase: a per-tile goal with its values, reward, evaluator and saved form. Stand-in: one
// class for every goal type; the goal classes, their events and progress come with the
// economy's own work.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "gamecore/board/edge_kind.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/economy/unlockable.h"

namespace gamecore {

class HexTile;

class GoalBase {
 public:
  virtual ~GoalBase() = default;

  engine::Ref<HexTile> tile;
  std::int32_t type = 0;  // a GoalType, 1 to 9; 1 to 3 track an edge kind
  EdgeKind edgeKind = EdgeKind::K0;  // the tracked edge kind of an edge-group goal
  std::int32_t required = 0;
  std::int32_t start = 0;
  std::int32_t current = 0;
  bool bonus = false;  // a bonus goal with an exact target
  std::shared_ptr<Unlockable> reward;
  // Reached state of the goal: GoalBase::ReachedOrMore or GoalBase::ExactlyReached.
  std::function<int(const GoalBase&)> evaluator;
  // The objects that preview the goal on the board while its tile's feature is hovered.
  std::vector<engine::Ref<engine::GameObject>> previewObjects;

  virtual GoalRecord Capture() const;
  // The goal's icon (none by default) and its panel text.
  virtual engine::ui::Sprite* GetIcon() const { return nullptr; }
  virtual std::string GetPanelText() const { return std::string(); }

  static int ReachedOrMore(const GoalBase& goal);
  static int ExactlyReached(const GoalBase& goal);
};

}  // namespace gamecore

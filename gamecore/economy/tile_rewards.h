// TileRewards: the rewards a tile offers, the step ranges of the goal types it may carry and the
// unlockables granted to it. The tile factory puts the component on the tile object; readers
// find it on the tile or among its children.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/economy/unlockable.h"

namespace gamecore {

class TileRewards : public engine::Component {
 public:
  std::vector<std::int32_t> offered;  // UnlockableKind values, in the factory's order
  std::vector<StepRange> stepRanges;
  std::vector<std::shared_ptr<UnlockableBase>> granted;  // in grant order

  // Appends; no duplicate check.
  void AddGranted(std::shared_ptr<UnlockableBase> unlockable);
  bool HasGranted(std::int32_t kind) const;
  int GrantedCount() const { return static_cast<int>(granted.size()); }
  // Kind 12 always; otherwise unlocked and not granted yet, 9 only after 8, 11 only after 10.
  bool CanOffer(std::int32_t kind) const;
  bool AnyOfferAvailable() const;
  // The goal type of every step range, in entry order.
  std::vector<std::int32_t> StepRangeTypes() const;
  // The first range of the type; all zeros when none.
  StepRange FindStepRange(std::int32_t goalType) const;
  static TileRewardsRecord Capture(const TileRewards& rewards);
  // Reverts every granted unlockable in order, then empties the list.
  void ClearGranted();
  void RevertAll() { ClearGranted(); }

  // The rewards component of a tile: on the tile object or among its children; null when none.
  static TileRewards* Of(const engine::GameObject& tileObject) {
    return tileObject.GetComponentInChildren<TileRewards>(true);
  }
};

}  // namespace gamecore

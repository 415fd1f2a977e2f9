// TileRewards: a tile's offered rewards, step ranges and granted unlockables. Stand-in: the
// fields and the capture; the reward draws come with the economy's own work.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/economy/unlockable.h"

namespace gamecore {

class TileRewards : public engine::Component {
 public:
  std::vector<std::int32_t> offered;
  std::vector<StepRange> stepRanges;
  std::vector<std::shared_ptr<Unlockable>> granted;

  void AddGranted(std::shared_ptr<Unlockable> unlockable) { granted.push_back(std::move(unlockable)); }
  int GrantedCount() const { return static_cast<int>(granted.size()); }
  // A granted unlockable of that kind is held.
  bool HasGranted(std::int32_t kind) const {
    for (const auto& unlockable : granted) {
      if (unlockable != nullptr && unlockable->kind == kind) return true;
    }
    return false;
  }
  static TileRewardsRecord Capture(const TileRewards& rewards);
};

}  // namespace gamecore

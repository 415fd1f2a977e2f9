// TileRewards: capture.
#include "gamecore/economy/tile_rewards.h"

namespace gamecore {

TileRewardsRecord TileRewards::Capture(const TileRewards& rewards) {
  TileRewardsRecord record;
  record.offered = rewards.offered;
  for (const auto& unlockable : rewards.granted) record.granted.push_back(unlockable ? unlockable->kind : 0);
  record.stepRanges = rewards.stepRanges;
  return record;
}

}  // namespace gamecore

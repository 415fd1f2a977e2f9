// TileRewards: offers, step ranges, grants and capture.
#include "gamecore/economy/tile_rewards.h"

#include <algorithm>

#include "gamecore/economy/unlock_tracker.h"

namespace gamecore {

// The granted list serves two purposes: it holds the reward objects themselves, and it decides
// what may still be offered. HasGranted searches it by each object's Id, and CanOffer combines
// that answer with the level-wide unlocks of UnlockTracker. Capture reduces the objects to their
// ids, which is enough to describe them because unlockables carry no state.
void TileRewards::AddGranted(std::shared_ptr<UnlockableBase> unlockable) {
  if (unlockable != nullptr) granted.push_back(std::move(unlockable));
}

bool TileRewards::HasGranted(std::int32_t kind) const {
  // Entries are dereferenced without a null test. AddGranted keeps nulls out, and code that fills
  // the public list directly must do the same.
  return std::any_of(granted.begin(), granted.end(), [kind](const auto& u) { return u->Id() == kind; });
}

bool TileRewards::CanOffer(std::int32_t kind) const {
  // Returns before the granted check, so this kind can be offered again after it was granted.
  if (kind == 12) return true;
  if (!UnlockTracker::IsUnlocked(kind) || HasGranted(kind)) return false;
  // The earlier kind must be granted on this tile; being unlocked is not enough. With 8 and 9
  // unlocked and nothing granted, 9 is refused.
  if (kind == 9) return HasGranted(8);
  if (kind == 11) return HasGranted(10);
  return true;
}

bool TileRewards::AnyOfferAvailable() const {
  return std::any_of(offered.begin(), offered.end(), [this](std::int32_t kind) { return CanOffer(kind); });
}

std::vector<std::int32_t> TileRewards::StepRangeTypes() const {
  std::vector<std::int32_t> types;
  types.reserve(stepRanges.size());
  for (const StepRange& range : stepRanges) types.push_back(range.goalType);
  return types;
}

StepRange TileRewards::FindStepRange(std::int32_t goalType) const {
  for (const StepRange& range : stepRanges) {
    if (range.goalType == goalType) return range;
  }
  return StepRange{};
}

TileRewardsRecord TileRewards::Capture(const TileRewards& rewards) {
  TileRewardsRecord record;
  record.offered = rewards.offered;
  for (const auto& unlockable : rewards.granted) record.granted.push_back(unlockable->Id());
  record.stepRanges = rewards.stepRanges;
  return record;
}

void TileRewards::ClearGranted() {
  for (const auto& unlockable : granted) unlockable->Revert();
  granted.clear();
}

}  // namespace gamecore

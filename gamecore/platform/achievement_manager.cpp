// AchievementManager stand-in: the unlocked flags.
#include "gamecore/platform/achievement_manager.h"

namespace gamecore {
namespace {

std::array<bool, AchievementManager::kAchievementCount>& Unlocked() {
  static std::array<bool, AchievementManager::kAchievementCount> unlocked{};
  return unlocked;
}

bool InRange(std::int32_t id) { return id >= 0 && id < AchievementManager::kAchievementCount; }

}  // namespace

void AchievementManager::Unlock(std::int32_t id) {
  if (!InRange(id)) return;
  Unlocked()[static_cast<std::size_t>(id)] = true;
}

bool AchievementManager::IsUnlocked(std::int32_t id) { return InRange(id) && Unlocked()[static_cast<std::size_t>(id)]; }

void AchievementManager::Reset() { Unlocked() = {}; }

}  // namespace gamecore

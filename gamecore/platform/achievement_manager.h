// AchievementManager: achievements 0 to 21. Stand-in: the unlocked flags and Unlock's checks;
// the progress data, saving and the platform hand-over come with the achievements' own work.
#pragma once

#include <array>
#include <cstdint>

namespace gamecore {

class AchievementManager {
 public:
  static constexpr std::int32_t kAchievementCount = 22;

  // Ignores an id already unlocked or outside 0 to 21; otherwise marks it unlocked.
  static void Unlock(std::int32_t id);
  static bool IsUnlocked(std::int32_t id);
  static void Reset();
};

}  // namespace gamecore

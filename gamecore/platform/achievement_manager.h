// AchievementManager: the game's achievements. Stand-in: the scene instance, the entries'
// unlocked flags that a progress load marks, and an unlock that marks the entry and hands it to
// the platforms; the progress record, pop-ups and synchronisation come with the platform's own
// work.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

inline constexpr std::int32_t kAchievementCount = 22;

struct AchievementEntry {
  bool Unlocked = false;
};

class AchievementManager : public engine::Component {
 public:
  static AchievementManager* Instance() { return engine::SceneInstance<AchievementManager>::Get(); }

  std::vector<AchievementEntry> AchievementEntries = std::vector<AchievementEntry>(kAchievementCount);

  // Ignores an id outside 0 to 21 or already unlocked; otherwise marks it and unlocks it on the
  // platforms.
  void Unlock(std::int32_t id) {
    if (id < 0 || id >= kAchievementCount) return;
    AchievementEntry& entry = AchievementEntries[static_cast<std::size_t>(id)];
    if (entry.Unlocked) return;
    entry.Unlocked = true;
    PlatformServices::UnlockAchievement(id);
  }

  static void Reset() { engine::SceneInstance<AchievementManager>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<AchievementManager>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<AchievementManager>::Release(this); }
};

}  // namespace gamecore
